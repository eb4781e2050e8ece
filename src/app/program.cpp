#include "app/program.h"

namespace app {

// form5 only keeps a reference to form6, which is built after it.
Program::Program(tk::Toolkit& toolkit, pet::SaveStore& store)
    : m_store(store), form1(toolkit, store), form2(toolkit, form1), form3(toolkit, form1),
      form4(toolkit, form1), form5(toolkit, form1, form6), form6(toolkit), form7(toolkit, form1)
{
    form1.connect({&form2, &form3, &form4, &form5});
    form6.connect(form5);
}

void Program::start()
{
    // The data folder is this program's alone from here on: temporary
    // files that killed runs left behind go.
    m_store.removeLeftovers();
    form7.start();
}

tk::Window& Program::frontWindow()
{
    if (!form1.exists() && !form7.handedOver())
        return form7.window();
    return form1.frontWindow();
}

} // namespace app
