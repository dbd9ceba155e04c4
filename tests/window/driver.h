#pragma once

#include "ui/controls.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Input and observation through the toolkit itself, as a user gives and sees it. The window
// tests are written once against the controls and this; each backend implements it.
namespace driver {

enum class Key {
    Backspace,
    Tab,
    BackTab,
    Return,
    KeypadEnter,
    Space,
    Left,
    ShiftLeft,
    Home,
    End,
    Delete,
    Undo, // Ctrl+Z
    SelectAll,
    Cut,
    ControlShiftZ,
    ControlY,
    ControlBackspace,
    ControlDelete,
    AltBackspace,
    ShiftF10,
    Menu, // the context menu key
};

// Anything the platform needs before the application object is made (Qt: the offscreen
// platform unless the environment names another).
void PreparePlatform();

// Shows the window and waits until it is on screen and active.
void ShowWindow(TForm& form);
// Maximises the shown window and waits until it is.
void MaximizeWindow(TForm& form);
// Handles whatever is waiting.
void ProcessEvents();
// Handles events until `done` holds or the time is up; the result is `done()`.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// One key press and release per character, sent to the control's window.
void TypeText(TWinControl& control, std::u16string_view text);
void PressKey(TWinControl& control, Key key);
// Replaces the field's whole text at once, as a paste over a selection does: one change.
void PasteText(TEdit& edit, std::u16string_view text);
// Pastes `text` through the clipboard with the paste key, at the caret or over the selection.
// The clipboard holds it as another program puts it there.
void PasteWithKey(TEdit& edit, std::u16string_view text);
// Drops `text` in the middle of the field, as a drag from another program brings it; false
// where the toolkit's field takes no drops.
bool DropText(TEdit& edit, std::u16string_view text);
// Opens the field's context menu with the key `opening` and chooses Undo, its first entry,
// if it is enabled; the result is whether it was. A key that opens no menu fails the test.
bool UndoFromContextMenu(TEdit& edit, Key opening);
// A left click in the middle of the control.
void Click(TControl& control);
// The names of the form's controls that got the keyboard focus while `action` ran, in the
// order they got it; a window of no control there counts as "?".
std::vector<std::string> FocusTrail(const TForm& form, const std::function<void()>& action);

// What the toolkit shows.
bool VerticalScrollBarShown(const TMemo& memo);
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
};
ScrollBars WindowScrollBars(const TForm& form);
// The colour the shown window has at (x, y) of the control's area.
TColor ShownPixel(const TControl& control, int x, int y);

// What a scaled display shows, in the screen's own pixels.
// How many of the screen's pixels a designed pixel takes in the shown window.
double DisplayScale(const TForm& form);
TSize ShownClientSize(const TForm& form);
// The control's place in its window's client area.
TRect ShownPlace(const TControl& control);
// The room `text` takes in the font the control shows text in.
TSize ShownTextExtent(const TControl& control, std::u16string_view text);
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<TColor> pixels; // row by row

    TColor At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};
// The window's client area as shown.
Screenshot ShownClientArea(const TForm& form);
// The window's place on the screen, frame included, and the free area of its screen.
TRect ShownWindowPlace(const TForm& form);
TRect AvailableScreenArea(const TForm& form);

} // namespace driver
