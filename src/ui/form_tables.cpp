#include "form.h"

void TForm1::LoadTablePictures() {}

velbor::FactorialTables TForm1::Tables() const {
    return {{Image4, Image6, Image7, Image8, Image9, Image10}, Image5};
}
