// What only the Win32 windows behind the controls show.
#include "ui/peers.h"
#include "ui/win32/native.h"
#include "ui/win32/uia_provider.h"
#include "win32/uia_ids.h"
#include "window/window_fixture.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

TApplication* application = nullptr;

using Win32WindowTest = WindowFixture;

std::vector<HWND> ChildrenTopToBottom(HWND form) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

RECT PlaceInForm(HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The system stacks each new child window below the earlier ones; the layout wants the
// later windowed controls above, with the note on top.
TEST_F(Win32WindowTest, ChildWindowsAreStackedInLayoutOrderWithTheNoteOnTop) {
    const std::vector<HWND> expected = {
        NativeWindow(*form->Memo2),   NativeWindow(*form->DateTimePicker1),
        NativeWindow(*form->Button7), NativeWindow(*form->Button6),
        NativeWindow(*form->Button5), NativeWindow(*form->Button4),
        NativeWindow(*form->Button3), NativeWindow(*form->Button2),
        NativeWindow(*form->Button1), NativeWindow(*form->Memo1),
        NativeWindow(*form->Edit3),   NativeWindow(*form->Edit2),
        NativeWindow(*form->Edit1)};
    EXPECT_EQ(ChildrenTopToBottom(NativeWindow(*form)), expected);
}

TEST_F(Win32WindowTest, LabelsAndImagesHaveNoWindowOfTheirOwn) {
    for (const TControl* control : form->Controls()) {
        const bool windowed = dynamic_cast<const TWinControl*>(control) != nullptr;
        EXPECT_EQ(NativeWindow(*control) != nullptr, windowed) << control->Name();
    }
}

// The timer's ticks come to a window of its own that never shows, so a timer needs no form.
TEST_F(Win32WindowTest, TimerTicksComeToAMessageOnlyWindow) {
    const HWND timer = NativeTimer(*form->Timer1);
    ASSERT_TRUE(IsWindow(timer));
    // A message-only window hangs under the system's message root, not under the desktop.
    EXPECT_NE(GetAncestor(timer, GA_PARENT), GetDesktopWindow());
}

// The backdrop label lies under the panel and the buttons, and shows only around them.
TEST_F(Win32WindowTest, LabelsArePaintedUnderTheChildWindows) {
    driver::ShowWindow(*form);
    const TColor panel = GetSysColor(COLOR_ACTIVECAPTION);
    ASSERT_NE(panel, clSkyBlue);
    // Label5 covers x 56 to 376, y 88 to 400; Memo1 x 64 to 368, y 120 to 392.
    EXPECT_EQ(driver::ShownPixel(*form->Label5, 3, 150), clSkyBlue) << "left margin";
    EXPECT_EQ(driver::ShownPixel(*form->Label5, 300, 24), clSkyBlue) << "band above the panel";
    EXPECT_EQ(driver::ShownPixel(*form->Label5, 200, 300), panel) << "under Memo1";
    // Edit3 lies on the yellow band and hides its part of it.
    EXPECT_EQ(driver::ShownPixel(*form->Label3, 5, 10), clYellow);
    EXPECT_EQ(driver::ShownPixel(*form->Edit3, 20, 10), GetSysColor(COLOR_WINDOW));
}

// The title's caption keeps its 44 leading blanks on one line: nothing is drawn in their room.
TEST_F(Win32WindowTest, TitleKeepsItsLeadingBlanksOnOneLine) {
    driver::ShowWindow(*form);
    const auto& peer = static_cast<const LabelPeer&>(form->Label1->Peer());
    const int blanks = peer.TextExtent(std::u16string(44, u' '), form->Label1->Font()).width;
    const int word = peer.TextExtent(u"Факториалы", form->Label1->Font()).width;
    ASSERT_GT(blanks, 0);
    int firstInk = -1;
    int lastInk = -1;
    for (int x = 0; x < form->Label1->Width(); ++x) {
        for (int y = 0; y < form->Label1->Height(); ++y) {
            if (driver::ShownPixel(*form->Label1, x, y) != clAqua) {
                firstInk = firstInk < 0 ? x : firstInk;
                lastInk = x;
                break;
            }
        }
    }
    EXPECT_GE(firstInk, blanks - 1);
    EXPECT_LE(lastInk, blanks + word + 1);
}

TEST_F(Win32WindowTest, TabLeavesTheMemoWithoutTypingATab) {
    driver::ShowWindow(*form);
    form->Memo1->SetFocus();
    driver::TypeText(*form->Memo1, u"x");
    driver::PressKey(*form->Memo1, driver::Key::Tab);
    EXPECT_EQ(form->ActiveControl(), form->DateTimePicker1);
    EXPECT_EQ(form->Memo1->Text(), u"x");
    driver::PressKey(*form->DateTimePicker1, driver::Key::BackTab);
    EXPECT_EQ(form->ActiveControl(), form->Memo1);
}

// Tabbing into a field selects its text, so typing replaces it, as in a dialog.
TEST_F(Win32WindowTest, TabIntoAFieldSelectsItsText) {
    driver::ShowWindow(*form);
    driver::PressKey(*form->Edit1, driver::Key::End);
    driver::PressKey(*form->Edit1, driver::Key::BackTab);
    ASSERT_EQ(form->ActiveControl(), form->DateTimePicker1);
    driver::PressKey(*form->DateTimePicker1, driver::Key::Tab);
    ASSERT_EQ(form->ActiveControl(), form->Edit1);
    driver::TypeText(*form->Edit1, u"5");
    EXPECT_EQ(form->Edit1->Text(), u"5");
    EXPECT_EQ(form->Edit2->Text(), u"120");
}

TEST_F(Win32WindowTest, SelectAllKeyWorksInTheMemoToo) {
    form->Memo1->Lines_Add(u"первая");
    form->Memo1->Lines_Add(u"вторая");
    driver::PressKey(*form->Memo1, driver::Key::SelectAll);
    driver::TypeText(*form->Memo1, u"z");
    EXPECT_EQ(form->Memo1->Text(), u"z");
}

TEST_F(Win32WindowTest, CopyAndPasteKeysGoThroughTheClipboard) {
    driver::ShowWindow(*form);
    Paste(u"25");
    const std::u16string digits = form->Edit2->Text();
    ASSERT_EQ(digits.size(), 26u);
    form->Edit2->SetFocus();
    driver::PressKey(*form->Edit2, driver::Key::SelectAll);
    const HWND field = NativeWindow(*form->Edit2);
    SendMessageW(field, WM_CHAR, 0x03, 1); // Ctrl+C
    form->Memo1->SetFocus();
    SendMessageW(NativeWindow(*form->Memo1), WM_CHAR, 0x16, 1); // Ctrl+V
    EXPECT_EQ(form->Memo1->Text(), digits);
    SendMessageW(field, WM_CHAR, 0x18, 1); // Ctrl+X
    EXPECT_EQ(form->Edit2->Text(), u"");
}

// Every way the system has to undo goes to the field's own step: after typing "3" before
// "12", which was typed over "100", the step is "12" (the edit control alone would take
// both back, to "100"), and each way of undoing again takes the undo back.
TEST_F(Win32WindowTest, EveryUndoMessageUndoesTheFieldsStep) {
    TEdit& edit = *form->Edit1;
    const HWND field = NativeWindow(edit);
    edit.SetText(u"100");
    EXPECT_FALSE(SendMessageW(field, EM_CANUNDO, 0, 0));
    edit.SelectAll();
    driver::TypeText(edit, u"12");
    driver::PressKey(edit, driver::Key::Home);
    driver::TypeText(edit, u"3");
    ASSERT_TRUE(SendMessageW(field, EM_CANUNDO, 0, 0));

    constexpr LPARAM kAltDown = LPARAM{1} << 29;
    const std::pair<UINT, LPARAM> ways[] = {
        {WM_UNDO, 0}, {EM_UNDO, 0}, {WM_SYSKEYDOWN, 1 | kAltDown}};
    for (const auto& [message, lParam] : ways) {
        const WPARAM wParam = message == WM_SYSKEYDOWN ? VK_BACK : 0;
        EXPECT_TRUE(SendMessageW(field, message, wParam, lParam) || message == WM_SYSKEYDOWN);
        EXPECT_EQ(edit.Text(), u"12") << message;
        SendMessageW(field, message, wParam, lParam);
        EXPECT_EQ(edit.Text(), u"312") << message;
    }
}

// The characters that reach the edit control's own procedure, beneath the peer's: put
// under each edit window as it is made, before the peer subclasses it.
struct Character {
    UINT message;
    WPARAM code;
    bool operator==(const Character&) const = default;
};
std::vector<Character> charactersBeneath;
WNDPROC editProcedure = nullptr;

LRESULT CALLBACK RecordBeneath(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR || message == WM_SYSCHAR) {
        charactersBeneath.push_back({message, wParam});
    }
    return CallWindowProcW(editProcedure, window, message, wParam, lParam);
}

LRESULT CALLBACK PutRecorderBeneath(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const auto window = reinterpret_cast<HWND>(wParam);
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (lstrcmpiW(name, WC_EDITW) == 0) {
            editProcedure = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordBeneath)));
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class FieldHost : public TForm {
  public:
    FieldHost() : TForm("Host", u"host", {40, 40, 240, 120}) {
        field = Add<TEdit>("Field", TRect{10, 10, 120, 21});
    }

    TEdit* field = nullptr;
};

// The characters that Windows' loop makes of the keys the control layer decides never
// reach the edit control, whatever it would do with them: Windows' puts in a box for
// Ctrl+Backspace's, where Wine's drops it and Wine's loop makes Backspace's instead. The
// characters of typing and of Backspace alone still do.
TEST(Win32EditKeys, CharactersOfTheDecidedKeysNeverReachTheEditControl) {
    const HHOOK hook = SetWindowsHookExW(WH_CBT, PutRecorderBeneath, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    FieldHost host;
    UnhookWindowsHookEx(hook);
    const HWND field = NativeWindow(*host.field);
    ASSERT_NE(editProcedure, nullptr);

    struct Row {
        const char* name;
        Character character;
        bool reachesTheControl;
    };
    const Row rows[] = {
        {"ControlBackspace", {WM_CHAR, 0x7F}, false},
        {"ControlZOrControlShiftZ", {WM_CHAR, 0x1A}, false},
        {"ControlY", {WM_CHAR, 0x19}, false},
        {"AltBackspace", {WM_SYSCHAR, VK_BACK}, false},
        {"Backspace", {WM_CHAR, VK_BACK}, true},
        {"TypingALetter", {WM_CHAR, L'x'}, true},
    };
    constexpr LPARAM kAltDown = LPARAM{1} << 29;
    for (const Row& row : rows) {
        charactersBeneath.clear();
        const auto [message, code] = row.character;
        SendMessageW(field, message, code, message == WM_SYSCHAR ? 1 | kAltDown : 1);
        EXPECT_EQ(charactersBeneath.size(), row.reachesTheControl ? 1u : 0u) << row.name;
    }
    editProcedure = nullptr;
}

// The system hides focus rectangles until the keyboard is used; the window shows them.
TEST_F(Win32WindowTest, FocusRectanglesAreNotHidden) {
    driver::ShowWindow(*form);
    driver::Click(*form->Button2);
    for (const TButton* button : {form->Button1, form->Button6}) {
        const auto state = SendMessageW(NativeWindow(*button), WM_QUERYUISTATE, 0, 0);
        EXPECT_EQ(state & UISF_HIDEFOCUS, 0) << button->Name();
    }
}

// A focused control that is hidden passes the focus on in tab order.
TEST_F(Win32WindowTest, ClickedSectionButtonHandsTheFocusOn) {
    driver::ShowWindow(*form);
    driver::Click(*form->Button1);
    ASSERT_FALSE(form->Button1->Visible());
    const TWinControl* focus = form->ActiveControl();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus->Visible()) << focus->Name();
    EXPECT_EQ(GetFocus(), NativeWindow(*focus));
}

TEST_F(Win32WindowTest, OnlyTheArticlesButtonShowsTheHandCursor) {
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    for (TButton* button : {form->Button1, form->Button2, form->Button3, form->Button4,
                            form->Button5, form->Button6, form->Button7}) {
        const HWND window = NativeWindow(*button);
        SetCursor(nullptr);
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor() == hand, button == form->Button3) << button->Name();
    }
}

TEST_F(Win32WindowTest, ScrolledWindowMovesChildWindowsAndPaintedControlsAlike) {
    driver::ShowWindow(*form);
    const HWND window = NativeWindow(*form);
    const TRect place = form->BoundsRect();
    const TSize client = form->ClientSize();
    form->SetBounds({place.left, place.top, place.width - client.width + 300,
                     place.height - client.height + 200});
    SendMessageW(window, WM_HSCROLL, SB_BOTTOM, 0);
    SendMessageW(window, WM_VSCROLL, SB_BOTTOM, 0);
    driver::ProcessEvents();
    const int dx = GetScrollPos(window, SB_HORZ);
    const int dy = GetScrollPos(window, SB_VERT);
    ASSERT_GT(dx, 0);
    ASSERT_GT(dy, 0);

    // Shown now: x from dx to 633, y from dy to 401 of the content.
    const RECT picker = PlaceInForm(NativeWindow(*form->DateTimePicker1));
    EXPECT_EQ(picker.left, 392 - dx);
    EXPECT_EQ(picker.top, 240 - dy);
    EXPECT_EQ(form->DateTimePicker1->BoundsRect(), (TRect{392, 240, 105, 17}));
    // ShownPixel reads at the control's place less the scroll position: the backdrop's
    // right margin and the white rows at the foot of the portrait.
    EXPECT_EQ(driver::ShownPixel(*form->Label5, 316, 200), clSkyBlue);
    EXPECT_EQ(driver::ShownPixel(*form->Image2, 50, 94), clWhite);
}

// Its scroll bar comes only with a new window, which keeps everything the old one had.
TEST_F(Win32WindowTest, MemoGetsItsScrollBarInANewWindowThatKeepsItsState) {
    driver::ShowWindow(*form);
    form->Memo1->SetFocus();
    driver::TypeText(*form->Memo1, u"заметка");
    const HWND before = NativeWindow(*form->Memo1);
    const HWND above = GetWindow(before, GW_HWNDPREV);
    const auto font = SendMessageW(before, WM_GETFONT, 0, 0);

    form->Memo1->SetScrollBars(TScrollStyle::Vertical);

    const HWND after = NativeWindow(*form->Memo1);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_TRUE(driver::VerticalScrollBarShown(*form->Memo1));
    EXPECT_EQ(form->Memo1->Text(), u"заметка");
    EXPECT_EQ(GetFocus(), after);
    EXPECT_EQ(GetWindow(after, GW_HWNDPREV), above);
    EXPECT_EQ(SendMessageW(after, WM_GETFONT, 0, 0), font);
    EXPECT_EQ(form->Memo1->BoundsRect(), (TRect{64, 120, 305, 273}));
    EXPECT_EQ(driver::ShownPixel(*form->Memo1, 260, 250), GetSysColor(COLOR_ACTIVECAPTION));
    // Typing goes on in the new window.
    driver::TypeText(*form->Memo1, u"!");
    EXPECT_EQ(form->Memo1->Text(), u"заметка!");
}

// Where its place would put part of the window outside the monitor's work area, the first
// show moves it in, its size kept.
TEST_F(Win32WindowTest, WindowThatWouldNotFitMovesIntoTheWorkArea) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(NativeWindow(*form), MONITOR_DEFAULTTONEAREST),
                                &monitor));
    const RECT work = monitor.rcWork;
    form->SetBounds({work.right - 100, work.bottom - 50, 699, 453});
    driver::ShowWindow(*form);
    EXPECT_EQ(form->BoundsRect(), (TRect{work.right - 699, work.bottom - 453, 699, 453}));
}

// The manifest asks for per-monitor awareness (version 2 where the system has it; Wine
// answers version 1), so the system leaves the scaling to the window instead of stretching
// its pixels.
TEST(Win32DpiTest, ProgramIsPerMonitorDpiAware) {
    using Context = HANDLE;
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto threadContext = reinterpret_cast<Context(WINAPI*)()>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<int(WINAPI*)(Context)>(
        reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
    if (threadContext == nullptr || awareness == nullptr) {
        GTEST_SKIP() << "the system has no per-monitor DPI awareness";
    }
    constexpr int kPerMonitorAware = 2; // DPI_AWARENESS_PER_MONITOR_AWARE
    EXPECT_EQ(awareness(threadContext()), kPerMonitorAware);
}

RECT FontOf(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return {0, font.lfHeight, 0, 0};
}

// Moved to a monitor of another DPI, the window takes the rectangle the system suggests; the
// controls' places and fonts follow, the painted ones too, while the window logic keeps its
// designed pixels and sees no resize request.
TEST_F(Win32WindowTest, NewDpiRescalesPlacesAndFontsInTheSuggestedRectangle) {
    // Small enough to fit the test's screen at 1.5 times its size.
    form->SetBounds({20, 20, 500, 350});
    driver::ShowWindow(*form);
    const HWND window = NativeWindow(*form);
    bool resizeAsked = false;
    form->OnCanResize = [&](TForm&, int&, int&, bool&) { resizeAsked = true; };
    RECT designed{};
    GetWindowRect(window, &designed);
    const TRect before = form->BoundsRect();
    struct Case {
        UINT dpi;
        RECT edit;
        LONG fontHeight;
    };
    // Edit2 lies at 136, 56, 497 x 21 designed; its font is 11 pixels high, 16.5 at 144 DPI.
    const Case cases[] = {{144, {204, 84, 950, 116}, -16}, {96, {136, 56, 633, 77}, -11}};
    for (const Case& c : cases) {
        const RECT suggested{designed.left, designed.top,
                             designed.left + MulDiv(designed.right - designed.left, c.dpi, 96),
                             designed.top + MulDiv(designed.bottom - designed.top, c.dpi, 96)};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        driver::ProcessEvents();
        RECT now{};
        GetWindowRect(window, &now);
        EXPECT_TRUE(EqualRect(&now, &suggested)) << c.dpi;
        const RECT edit = PlaceInForm(NativeWindow(*form->Edit2));
        EXPECT_TRUE(EqualRect(&edit, &c.edit)) << c.dpi << ": " << edit.left << ", " << edit.top
                                               << ", " << edit.right << ", " << edit.bottom;
        EXPECT_EQ(FontOf(NativeWindow(*form->Edit2)).top, c.fontHeight) << c.dpi;
        EXPECT_EQ(FontOf(NativeWindow(*form->DateTimePicker1)).top, c.fontHeight) << c.dpi;
        EXPECT_EQ(form->Edit2->BoundsRect(), (TRect{136, 56, 497, 21}));
        // The backdrop painted by the form shows beside the panel, not over it.
        EXPECT_EQ(driver::ShownPixel(*form->Label5, 3, 150), clSkyBlue) << c.dpi;
        EXPECT_EQ(driver::ShownPixel(*form->Label5, 200, 100), GetSysColor(COLOR_ACTIVECAPTION))
            << c.dpi;
    }
    EXPECT_FALSE(resizeAsked);
    EXPECT_EQ(form->BoundsRect(), before);
}

// At 144 DPI the handler's answer is taken in designed pixels, converted once.
TEST_F(Win32WindowTest, ResizeRequestAtAnotherDpiAnswersInDesignedPixels) {
    form->SetBounds({20, 20, 500, 350});
    driver::ShowWindow(*form);
    const HWND window = NativeWindow(*form);
    RECT outer{};
    GetWindowRect(window, &outer);
    const RECT suggested{outer.left, outer.top, outer.left + 750, outer.top + 525};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    form->OnCanResize = [](TForm&, int& width, int& height, bool&) {
        width += 10;
        height -= 10;
    };
    form->SetBounds({20, 20, 600, 400});
    EXPECT_EQ(form->BoundsRect().width, 610);
    EXPECT_EQ(form->BoundsRect().height, 390);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_NEAR(client.right, form->ClientSize().width * 1.5, 1.0);
    EXPECT_NEAR(client.bottom, form->ClientSize().height * 1.5, 1.0);
    form->OnCanResize = nullptr;
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&outer));
}

TEST_F(Win32WindowTest, MemoWrapsLongLinesAtItsWidth) {
    std::u16string line;
    for (int i = 0; i < 40; ++i) {
        line += u"слово ";
    }
    form->Memo1->Lines_Add(line);
    EXPECT_EQ(form->Memo1->Lines(), std::vector<std::u16string>{line});
    EXPECT_GT(SendMessageW(NativeWindow(*form->Memo1), EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(Win32WindowTest, DatePickerShowsTheDateInTheUsersShortFormat) {
    SYSTEMTIME designed{};
    designed.wYear = 2009;
    designed.wMonth = 9;
    designed.wDay = 30;
    wchar_t expected[64] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &designed, nullptr, expected, 64,
                    nullptr);
    wchar_t shown[64] = {};
    GetWindowTextW(NativeWindow(*form->DateTimePicker1), shown, 64);
    EXPECT_EQ(std::wstring_view(shown), std::wstring_view(expected));
}

// The request comes before the new size takes effect; the handler may change it or refuse it.
TEST_F(Win32WindowTest, ResizeRequestComesBeforeTheNewSizeAndCanChangeIt) {
    driver::ShowWindow(*form);
    const TRect start = form->BoundsRect();
    TRect seenDuringRequest{};
    form->OnCanResize = [&](TForm& sender, int& width, int& /*height*/, bool& /*resize*/) {
        seenDuringRequest = sender.BoundsRect();
        width += 10;
    };
    form->SetBounds({start.left, start.top, 600, 400});
    EXPECT_EQ(seenDuringRequest, start);
    EXPECT_EQ(form->BoundsRect().width, 610);
    EXPECT_EQ(form->BoundsRect().height, 400);

    form->OnCanResize = [](TForm&, int&, int&, bool& resize) { resize = false; };
    form->SetBounds({start.left, start.top, 500, 300});
    EXPECT_EQ(form->BoundsRect().width, 610);
    EXPECT_EQ(form->BoundsRect().height, 400);
}

TEST_F(Win32WindowTest, FieldsHaveNoLengthLimit) {
    for (const TEdit* edit : {form->Edit1, form->Edit2, form->Edit3}) {
        EXPECT_GE(SendMessageW(NativeWindow(*edit), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE)
            << edit->Name();
    }
    EXPECT_GE(SendMessageW(NativeWindow(*form->Memo1), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

// The table pictures are resources of the executable, read where the loader mapped them.
TEST_F(Win32WindowTest, TablePicturesAreReadInPlaceFromTheExecutable) {
    const auto* image = reinterpret_cast<const std::byte*>(GetModuleHandleW(nullptr));
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
        image + reinterpret_cast<const IMAGE_DOS_HEADER*>(image)->e_lfanew);
    const std::byte* end = image + headers->OptionalHeader.SizeOfImage;
    for (const TImage* table : {form->Image4, form->Image5, form->Image6, form->Image7,
                                form->Image8, form->Image9, form->Image10}) {
        const std::span<const std::byte> resource = BuiltInResource(table->Name());
        ASSERT_FALSE(resource.empty()) << table->Name();
        EXPECT_GE(resource.data(), image);
        EXPECT_LE(resource.data() + resource.size(), end);
        const PixelRows rows = BitmapFilePixels(resource);
        EXPECT_EQ(rows.width, table->Width()) << table->Name();
        EXPECT_EQ(rows.height, table->Height()) << table->Name();
    }
    EXPECT_TRUE(BuiltInResource("Image3").empty());
}

TEST_F(Win32WindowTest, WindowCarriesTheProgramIcon) {
    const HMODULE program = GetModuleHandleW(nullptr);
    ASSERT_NE(FindResourceW(program, L"MAINICON", RT_GROUP_ICON), nullptr);
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(NativeWindow(*form), GCLP_HICON));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

std::u16string FromBstr(BSTR text) {
    return {reinterpret_cast<const char16_t*>(text), SysStringLen(text)};
}

// UI Automation's client functions for a window's element, which MinGW-w64 declares none
// of. A property that no provider answers, or that cannot be read, reads as empty or -1.
class UiaElement {
  public:
    explicit UiaElement(HWND window) : core_(LoadLibraryW(L"uiautomationcore.dll")) {
        const auto function = [this](const char* name) {
            return reinterpret_cast<void (*)()>(GetProcAddress(core_, name));
        };
        getPropertyValue_ = reinterpret_cast<GetPropertyValue>(function("UiaGetPropertyValue"));
        release_ = reinterpret_cast<NodeRelease>(function("UiaNodeRelease"));
        const auto fromHandle = reinterpret_cast<NodeFromHandle>(function("UiaNodeFromHandle"));
        if (fromHandle != nullptr && getPropertyValue_ != nullptr && release_ != nullptr &&
            FAILED(fromHandle(window, &node_))) {
            node_ = nullptr;
        }
    }
    UiaElement(const UiaElement&) = delete;
    UiaElement& operator=(const UiaElement&) = delete;
    ~UiaElement() {
        if (node_ != nullptr) {
            release_(node_);
        }
        FreeLibrary(core_);
    }

    std::u16string Text(int property) const {
        VARIANT value = Property(property);
        const std::u16string text = value.vt == VT_BSTR ? FromBstr(value.bstrVal) : u"";
        VariantClear(&value);
        return text;
    }
    LONG Number(int property) const {
        VARIANT value = Property(property);
        const LONG number = value.vt == VT_I4 ? value.lVal : -1;
        VariantClear(&value);
        return number;
    }

  private:
    using NodeFromHandle = HRESULT(WINAPI*)(HWND, void**);
    using GetPropertyValue = HRESULT(WINAPI*)(void*, int, VARIANT*);
    using NodeRelease = BOOL(WINAPI*)(void*);

    VARIANT Property(int property) const {
        VARIANT value{};
        if (node_ != nullptr && FAILED(getPropertyValue_(node_, property, &value))) {
            VariantInit(&value);
        }
        return value;
    }

    HMODULE core_;
    GetPropertyValue getPropertyValue_ = nullptr;
    NodeRelease release_ = nullptr;
    void* node_ = nullptr;
};

using namespace uia_ids;

// What a client on a thread of its own reads, as a screen reader does: the provider keeps
// to COM's rules, so its answers come through this thread's loop, which runs meanwhile.
template <typename Read> void ReadAsAClient(const Read& read) {
    std::atomic<bool> done = false;
    std::thread client([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        read();
        CoUninitialize();
        done = true;
    });
    if (!driver::WaitUntil([&] { return done.load(); }, std::chrono::seconds(20))) {
        // The client waits on the window for ever: the run cannot go on.
        std::fprintf(stderr, "FAIL: a UI Automation client got no answer\n");
        std::_Exit(1);
    }
    client.join();
}

// Each text field answers UI Automation from a provider of the program's own: its name and
// description as the window gives them, and the live setting polite on the digit count
// alone. (Its text, a property of the Value pattern, Wine does not read: the notification
// test reads the pattern of the count's provider.)
TEST_F(Win32WindowTest, TextFieldsAnswerUiAutomationWithTheirNames) {
    struct Field {
        const TWinControl* control;
        std::u16string_view name;
        std::u16string_view description;
        bool polite;
    };
    const Field fields[] = {
        {form->Edit1, u"n", u"число n от 1 до 2000", false},
        {form->Edit2, u"n!", u"все цифры n!", false},
        {form->Edit3, u"количество цифр", u"", true},
        {form->Memo1, u"что можно встретить на нашем сайте", u"", false},
    };
    struct Read {
        std::u16string name;
        std::u16string description;
        LONG controlType;
        LONG liveSetting;
    };
    std::vector<Read> read;
    std::vector<HWND> windows;
    for (const Field& field : fields) {
        windows.push_back(NativeWindow(*field.control));
    }
    ReadAsAClient([&] {
        for (const HWND window : windows) {
            const UiaElement element(window);
            read.push_back({element.Text(kNameProperty), element.Text(kHelpTextProperty),
                            element.Number(kControlTypeProperty),
                            element.Number(kLiveSettingProperty)});
        }
    });
    ASSERT_EQ(read.size(), std::size(fields));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const std::string name = fields[i].control->Name();
        EXPECT_EQ(read[i].name, fields[i].name) << name;
        EXPECT_EQ(read[i].description, fields[i].description) << name;
        EXPECT_EQ(read[i].controlType, kEditControlType) << name;
        EXPECT_EQ(read[i].liveSetting == kPolite, fields[i].polite) << name;
    }
}

// The Value pattern of a provider, as UI Automation asks for it; Wine's own client cannot.
std::u16string ValueOf(IRawElementProviderSimple& provider) {
    IUnknown* pattern = nullptr;
    win32_backend::ValueProvider* value = nullptr;
    std::u16string text = u"(no Value pattern)";
    if (SUCCEEDED(provider.GetPatternProvider(kValuePattern, &pattern)) && pattern != nullptr &&
        SUCCEEDED(pattern->QueryInterface(kValueProvider, reinterpret_cast<void**>(&value)))) {
        BSTR shown = nullptr;
        text = SUCCEEDED(value->get_Value(&shown)) ? FromBstr(shown) : u"(no value)";
        SysFreeString(shown);
        value->Release();
    }
    if (pattern != nullptr) {
        pattern->Release();
    }
    return text;
}

// What the program hands the system's UiaRaiseNotificationEvent, which no client under Wine
// can receive.
struct Notification {
    std::u16string text;
    std::u16string sourceName;
    std::u16string sourceValue;
    int kind;
    int processing;
};
std::vector<Notification> notifications;

HRESULT WINAPI RecordNotification(IRawElementProviderSimple* source, int kind, int processing,
                                  BSTR text, BSTR /*activityId*/) {
    VARIANT name{};
    source->GetPropertyValue(kNameProperty, &name);
    notifications.push_back({FromBstr(text), name.vt == VT_BSTR ? FromBstr(name.bstrVal) : u"",
                             ValueOf(*source), kind, processing});
    VariantClear(&name);
    return S_OK;
}

// A screen reader's hook on the live region's change events.
std::vector<HWND> liveRegionEvents;

void CALLBACK RecordLiveRegionEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child,
                                    DWORD, DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) {
        liveRegionEvents.push_back(window);
    }
}

// Heard while typing, with the notifications the system would pass on and the live region's
// change events recorded in their place.
class Win32HeardTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        notifications.clear();
        liveRegionEvents.clear();
        win32_backend::ReplaceNotificationRaiser(RecordNotification);
        hook_ =
            SetWinEventHook(kLiveRegionChangedWinEvent, kLiveRegionChangedWinEvent, nullptr,
                            RecordLiveRegionEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
        driver::ShowWindow(*form);
    }
    void TearDown() override {
        UnhookWinEvent(hook_);
        win32_backend::ReplaceNotificationRaiser(nullptr);
        WindowFixture::TearDown();
    }

    // Keys typed in one go over the entry's text: every character is waiting before the
    // first is handled, so no pause can come between them however slowly the machine runs.
    // As an input method hands them over, after Ctrl+A's character, which selects the text.
    void TypeInOneGo(std::u16string_view keys) {
        constexpr wchar_t kControlA = 0x01;
        PostMessageW(NativeWindow(*form->Edit1), WM_CHAR, kControlA, 1);
        for (const char16_t key : keys) {
            PostMessageW(NativeWindow(*form->Edit1), WM_CHAR, key, 1);
        }
    }

  private:
    HWINEVENTHOOK hook_ = nullptr;
};

// After each run of keys the pause brings one notification with the words the Qt build
// speaks (Orca's test hears them), from the digit count, whose Value pattern then gives the
// shown count; and one live region change if the count changed: from the count's window
// for the clients of the accessibility layer's events, from the count's provider for UI
// Automation's (which Wine 8 does not pass on).
TEST_F(Win32HeardTest, EachPauseBringsOneNotificationAndOneLiveRegionChange) {
    struct Run {
        std::u16string_view keys;
        std::u16string_view count;
        std::u16string_view heard;
        std::size_t liveRegionEvents; // so far
    };
    // Within a run the count may change more than once ("2", "20", "200", "2000").
    const Run runs[] = {
        {u"50", u"65", u"количество цифр: 65", 1},
        {u"20", u"19", u"2432902008176640000, количество цифр: 19", 2},
        {u"5", u"3", u"120, количество цифр: 3", 3},
        {u"6", u"3", u"720, количество цифр: 3", 3}, // the count stays
        {u"2000", u"5736", u"количество цифр: 5736", 4},
    };
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        const Run& run = runs[i];
        TypeInOneGo(run.keys);
        driver::WaitUntil([&] {
            return notifications.size() > i && liveRegionEvents.size() >= run.liveRegionEvents;
        });
        // A second notification or change of the same pause would be waiting by now.
        driver::ProcessEvents();
        EXPECT_EQ(form->Edit3->Text(), run.count);
        ASSERT_EQ(notifications.size(), i + 1) << "run " << i;
        EXPECT_EQ(notifications[i].text, run.heard);
        EXPECT_EQ(notifications[i].sourceValue, run.count);
        EXPECT_EQ(liveRegionEvents.size(), run.liveRegionEvents) << "run " << i;
    }
    for (const Notification& notification : notifications) {
        EXPECT_EQ(notification.sourceName, u"количество цифр");
        EXPECT_EQ(notification.kind, kNotificationKindOther);
        EXPECT_EQ(notification.processing, kNotificationProcessingMostRecent);
    }
    for (const HWND window : liveRegionEvents) {
        EXPECT_EQ(window, NativeWindow(*form->Edit3));
    }
}

// A form for the loop tests, with a timer for each step.
class LoopHost : public TForm {
  public:
    LoopHost() : TForm("Host", u"host", {40, 40, 240, 160}) {
        button = Add<TButton>("Button", TRect{10, 10, 80, 24}, u"go");
        first = AddTimer("First", 1);
        later = AddTimer("Later", 1);
    }

    TButton* button = nullptr;
    TTimer* first = nullptr;
    TTimer* later = nullptr;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// The message box of this thread that is showing, if any.
HWND ShownMessageBox() {
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

TEST(Win32Loop, ExceptionFromClickIsShownInTheErrorBoxAndTheLoopGoesOn) {
    LoopHost host;
    std::u16string boxText;
    bool boxOverWindow = false;
    bool laterHandled = false;
    host.button->OnClick = [] { throw std::runtime_error("broken handler"); };
    // Ticks go on inside the error box's own loop: read the box there and close it.
    host.first->OnTimer = [&] {
        if (const HWND box = ShownMessageBox()) {
            host.first->SetEnabled(false);
            wchar_t text[64] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 64);
            boxText = std::u16string(reinterpret_cast<const char16_t*>(text));
            boxOverWindow = GetWindow(box, GW_OWNER) == NativeWindow(host);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            host.later->SetEnabled(true);
        }
    };
    host.later->OnTimer = [&] {
        laterHandled = true;
        host.Close();
    };
    host.first->SetEnabled(true);
    PostMessageW(NativeWindow(*host.button), BM_CLICK, 0, 0);

    application->Run(host);

    EXPECT_EQ(boxText, u"broken handler");
    EXPECT_TRUE(boxOverWindow);
    EXPECT_TRUE(laterHandled);
}

// However the window goes, closed or destroyed outright, the loop ends.
TEST(Win32Loop, WindowDestroyedFromOutsideEndsTheLoop) {
    LoopHost host;
    host.first->OnTimer = [&host] {
        host.first->SetEnabled(false);
        DestroyWindow(NativeWindow(host));
    };
    host.first->SetEnabled(true);

    application->Run(host);

    EXPECT_EQ(NativeWindow(host), nullptr);
    EXPECT_FALSE(host.Visible());
    EXPECT_EQ(NativeWindow(*host.button), nullptr);
}

} // namespace

int main(int argc, char** argv) {
    driver::PreparePlatform();
    TApplication app;
    application = &app;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
