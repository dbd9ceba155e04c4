#include "window/form_pictures.h"

#include "pictures/builtin_rows.h"
#include "pictures/portrait.h"
#include "pictures/swap_picture.h"
#include "showcase/date_schedule.h"

namespace {

// The start-up painter's row table and parse text stay with the program until it ends.
velbor::StartupPortraitStorage& PortraitStorage() {
    static velbor::StartupPortraitStorage storage;
    return storage;
}

} // namespace

void PaintStartupPortrait(TForm1& form) {
    velbor::PaintPortrait(form.Image2->Canvas(), velbor::BuiltInPortraitRows(), PortraitStorage());
}

void TForm1::reclama2() {
    velbor::PaintSwapPicture(Image1->Canvas(), velbor::BuiltInSwapRows());
}

// Runs on every size change; it only repaints and swaps, the size is never touched.
void TForm1::FormCanResize(TForm& /*sender*/, int& /*newWidth*/, int& /*newHeight*/,
                           bool& /*resize*/) {
    if (Memo2->Tag() != velbor::kNoteArmed) {
        return;
    }
    reclama2();
    Label9->SetVisible(true);
    Image2->SetVisible(false);
}
