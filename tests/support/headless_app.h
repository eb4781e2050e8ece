// The headless program for tests: a virtual clock, a scripted random
// source and a temporary current folder for "dragon.dat".
#pragma once

#include "app/program.h"
#include "assets/catalogue.h"
#include "pet/save_store.h"
#include "toolkit/headless/headless_toolkit.h"

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

// The needs of a saved pet, in the record's order.
struct Needs {
    float hunger = 900, fatigue = 900, health = 2000, happiness = 2000;
};

// The bytes of "dragon.dat" for a pet saved at `age` with those needs
// (sounds on, every 5 s).
std::string savedPet(const std::string& name, double age, Needs needs = {});

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return m_path; }
    std::string read(const std::string& file) const;
    void write(const std::string& file, const std::string& bytes) const;
    bool exists(const std::string& file) const;

private:
    std::filesystem::path m_path;
};

// Builds the program over the headless toolkit. With `existingRecord`,
// "dragon.dat" holds those bytes before the program starts.
struct HeadlessApp {
    TempFolder folder;
    tk::headless::HeadlessToolkit toolkit{assets::isPictureKey};
    pet::SaveStore store{folder.path()};
    std::unique_ptr<app::Program> program;

    HeadlessApp() : program(std::make_unique<app::Program>(toolkit, store)) {}

    mainwindow::MainWindow& main() { return program->main; }
    pet::PetState& pet() { return program->main.pet(); }
    std::string saved() const { return folder.read("dragon.dat"); }
    void writeRecord(const std::string& bytes) const { folder.write("dragon.dat", bytes); }
    // Starts the program on a pet saved at `age` with those needs.
    void startSaved(double age, Needs needs = {}, const std::string& name = "Rex")
    {
        writeRecord(savedPet(name, age, needs));
        start();
    }
    // Starts the program and skips the title at once (a click on it), so
    // the main window is created and shown at 0 ms (a first run answers
    // with `name`).
    void start(const std::string& name = "Rex")
    {
        startAtTitle(name);
        program->title.at().click();
        toolkit.clearAnswers(); // unused when the pet came from the file
    }
    // Starts the program on the title window, which hands over later (a
    // first run then answers with `name`).
    void startAtTitle(const std::string& name = "Rex")
    {
        toolkit.answerInput(name);
        program->start();
    }
    title::TitleWindow& title() { return program->title; }
    void advance(std::int64_t ms) { toolkit.advance(ms); }
};

} // namespace testing_support
