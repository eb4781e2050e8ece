/*
 * Answers whether a sound server may be reachable by checking three things in order: a server
 * named in the environment, a socket at each place a running server leaves one, and a client
 * configuration that names a server. The first hit answers yes. Every environment read and system
 * path goes through SoundServerPlaces, so a caller can supply its own variables and a root folder
 * in place of "/". Filesystem errors count as absence rather than throwing, so an unreadable place
 * falls through to the next one.
 */
#include "sound/sound_server.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace sound {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& p)
{
    // The error_code overload keeps a permission or lookup failure from throwing, so such a path
    // counts as absent. An empty path, as from an unset variable, never matches.
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

// The files of a folder whose names end with `suffix`.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& suffix)
{
    std::vector<fs::path> found;
    std::error_code ec;
    // A folder that is missing or unreadable sets ec and yields no files; an error partway through
    // ends the walk with what was found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(it->path());
    }
    return found;
}

// A client configuration that names a server ("default-server = ...").
bool namesServer(const fs::path& conf)
{
    std::ifstream in(conf);
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        // A file that cannot be opened fails its first getline and answers false.
        if (start == std::string::npos || line[start] == ';' || line[start] == '#')
            continue;
        if (line.compare(start, 14, "default-server") == 0 &&
            line.find('=', start) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

bool soundServerMayBeThere(const SoundServerPlaces& places)
{
    // With no env function given, every variable reads as empty, so only the folders under root
    // are looked at.
    const auto env = [&](const char* name) {
        return places.env ? places.env(name) : std::string();
    };
    const fs::path home = env("HOME");
    // With root "/srv/img", "/run/pulse/native" becomes "/srv/img/run/pulse/native".
    const auto system = [&](const char* p) { return places.root / fs::path(p).relative_path(); };

    // A server named outright.
    if (!env("PULSE_SERVER").empty())
        return true;

    // The sockets of a running server: the user's, then the system one's.
    std::vector<fs::path> sockets;
    if (const std::string p = env("PULSE_RUNTIME_PATH"); !p.empty())
        sockets.push_back(fs::path(p) / "native");
    if (const std::string p = env("XDG_RUNTIME_DIR"); !p.empty())
        sockets.push_back(fs::path(p) / "pulse" / "native");
    sockets.push_back(system("/run/pulse/native"));
    sockets.push_back(system("/var/run/pulse/native"));
    // Each entry of ~/.config/pulse or ~/.pulse whose name ends in "-runtime" may hold a socket.
    if (!home.empty())
        for (const char* legacy : {".config/pulse", ".pulse"})
            for (const fs::path& runtime : filesIn(home / legacy, "-runtime"))
                sockets.push_back(runtime / "native");
    for (const fs::path& socket : sockets)
        if (present(socket))
            return true;

    // A server named in a client configuration.
    std::vector<fs::path> confs{system("/etc/pulse/client.conf")};
    for (const fs::path& conf : filesIn(system("/etc/pulse/client.conf.d"), ".conf"))
        confs.push_back(conf);
    if (const std::string p = env("PULSE_CLIENTCONFIG"); !p.empty())
        confs.push_back(p);
    // XDG_CONFIG_HOME replaces ~/.config outright; HOME is used only when it is unset.
    if (const std::string p = env("XDG_CONFIG_HOME"); !p.empty())
        confs.push_back(fs::path(p) / "pulse" / "client.conf");
    else if (!home.empty())
        confs.push_back(home / ".config" / "pulse" / "client.conf");
    for (const fs::path& conf : confs)
        if (namesServer(conf))
            return true;
    return false;
}

bool soundServerMayBeThere()
{
    SoundServerPlaces places;
    places.env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    return soundServerMayBeThere(places);
}

} // namespace sound
