// The whole program over one toolkit: every window, wired to the others.
// Built once by main.cpp over the Qt backend, and as often as they like by
// the tests over the headless one.
#pragma once

#include "games/fly/fly_window.h"
#include "games/hunt/hunt_window.h"
#include "games/train/train_window.h"
#include "help/help_menu_window.h"
#include "help/topic_window.h"
#include "mainwindow/main_window.h"
#include "pet/save_store.h"
#include "title/title_window.h"
#include "toolkit/toolkit.h"

namespace app {

class Program {
public:
    Program(tk::Toolkit& toolkit, pet::SaveStore& store);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // What the program does when it starts: the title window, which hands
    // over to the main window.
    void start();

    // The session ends (a signal, the session manager, logging out): the
    // record the main window's close box writes, then the end.
    void sessionEnds() { main.sessionEnds(); }
    // The session is saved and goes on (a checkpoint): the same record,
    // and the program keeps running.
    void saveNow() { main.saveNow(); }
    // The process is being torn down outside the event loop: the same
    // record, nothing more.
    void lastSave() { main.lastSave(); }
    // Another start of the program asked for the pet: the window to bring
    // to the front (the title, the main window or the game on show).
    tk::Window& frontWindow();

private:
    pet::SaveStore& m_store;

public:
    // The windows by their role; their code names (Form1 to Form7, in this
    // order) stay in their layouts, their picture keys and the save record.
    mainwindow::MainWindow main;
    games::FlyWindow fly;
    games::HuntWindow hunt;
    games::TrainWindow train;
    help::HelpMenuWindow helpMenu;
    help::TopicWindow topic;
    title::TitleWindow title;
};

} // namespace app
