#include "help/help_menu_window.h"

#include "mainwindow/main_window.h"

namespace help {

HelpMenuWindow::HelpMenuWindow(tk::Toolkit& toolkit, mainwindow::MainWindow& main)
    : m_toolkit(toolkit), m_main(main),
      m_window(toolkit, tk::WindowSpec{"Form5", "Help", 5400, 3465, tk::kWhite, tk::Border::Fixed,
                                       true, false, true})
{
    m_window.setLayoutIcon(m_window.store("Form5/Icon"));
}

} // namespace help
