/*
 * Provides the bodies of the test helpers declared in the header. savedPet starts from a fresh
 * record, overrides its age and the four needs, and returns the encoded bytes. TempFolder makes
 * its own empty folder under the system temporary path and removes it on destruction; read, write
 * and exists take file names relative to that folder.
 */
#include "support/headless_app.h"

#include "pet/save_record.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testing_support {

std::string savedPet(const std::string& name, double age, Needs needs)
{
    pet::SaveRecord r = pet::newPetRecord(name, true, 5000);
    r.age = age;
    r.hunger = needs.hunger;
    r.fatigue = needs.fatigue;
    r.health = needs.health;
    r.happiness = needs.happiness;
    return pet::encode(r);
}

TempFolder::TempFolder()
{
    // The process id keeps concurrent test processes apart, and this shared atomic counter keeps
    // folders within one process apart.
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("scalewick-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears anything left at that path by an earlier process with the same id.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    // Gives the owner full rights again so a folder a test made read-only can still be removed;
    // the error_code forms keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string TempFolder::read(const std::string& file) const
{
    std::ifstream in(m_path / file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void TempFolder::write(const std::string& file, const std::string& bytes) const
{
    // Truncates, so any earlier content is replaced.
    std::ofstream out(m_path / file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool TempFolder::exists(const std::string& file) const
{
    return std::filesystem::exists(m_path / file);
}

} // namespace testing_support
