#include "app/program.h"

namespace app {

// The help menu only keeps a reference to the topic window, which is
// built after it.
Program::Program(tk::Toolkit& toolkit, pet::SaveStore& store)
    : m_store(store), main(toolkit, store), fly(toolkit, main), hunt(toolkit, main),
      train(toolkit, main), helpMenu(toolkit, main, topic), topic(toolkit), title(toolkit, main)
{
    main.connect({.games = {{mainwindow::GameKind::Fly, &fly},
                            {mainwindow::GameKind::Hunt, &hunt},
                            {mainwindow::GameKind::Train, &train}},
                  .help = &helpMenu.window()});
    topic.connect(helpMenu);
}

void Program::start()
{
    // The data folder is this program's alone from here on: temporary
    // files that killed runs left behind go.
    m_store.removeLeftovers();
    title.start();
}

tk::Window& Program::frontWindow()
{
    if (!main.exists() && !title.handedOver())
        return title.window();
    return main.frontWindow();
}

} // namespace app
