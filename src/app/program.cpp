#include "app/program.h"

namespace app {

Program::Program(tk::Toolkit& toolkit, pet::SaveStore& store)
    : form1(toolkit, store), form2(toolkit, form1), form3(toolkit, form1), form4(toolkit, form1),
      form5(toolkit, form1)
{
    form1.connect({&form2, &form3, &form4, &form5});
}

void Program::start()
{
    form1.create();
    form1.show();
}

} // namespace app
