// What a screen reader in another process hears of the program while a user types: it
// starts velbor, types runs of keys into the entry, each in one go, and records what the
// program raises.
//   screen_reader_probe <velbor.exe> [--ui-automation]
// Always: the accessibility layer's live region events (a WinEvent hook), one per pause
// from the digit count, the count shown at each. With --ui-automation, as a UI Automation
// client besides (Wine 10 on), its focus handler in place before the program starts, as a
// screen reader's is: the count's name and live setting, one live region event per pause
// from it, and the focus events Tab brings, each from the field the focus came to. Exit
// status 0 when all holds.
//
// Wine's UI Automation reads no property of a control pattern but ValueIsReadOnly, so the
// value at each event is read from the sender's window (its NativeWindowHandle) rather than
// from its Value pattern; the program's own tests read that pattern.
#include "win32/uia_ids.h"

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

int failures = 0;

void Check(bool holds, const std::string& what) {
    std::printf("%s: %s\n", holds ? "ok" : "FAIL", what.c_str());
    std::fflush(stdout);
    failures += holds ? 0 : 1;
}

std::string Utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// Asked of the window itself: GetWindowText gives only the caption the system keeps for a
// window of another process, for an edit control the text it was made with.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// Handles what is waiting for this thread: the hook's events among it.
void ProcessWaiting() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

// Handles what comes until `done` holds or ten seconds have passed; the result is `done()`.
template <typename Done> bool WaitUntil(const Done& done) {
    const ULONGLONG end = GetTickCount64() + 10000;
    for (;;) {
        ProcessWaiting();
        if (done() || GetTickCount64() >= end) {
            return done();
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// The program's window and its three fields: the entry, the result and the count, the
// single-line edit controls from left to right.
struct Program {
    PROCESS_INFORMATION process{};
    HWND form = nullptr;
    HWND entry = nullptr;
    HWND result = nullptr;
    HWND count = nullptr;
};

BOOL CALLBACK FindForm(HWND window, LPARAM data) {
    auto& program = *reinterpret_cast<Program*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (process == program.process.dwProcessId && std::wstring_view(name) == L"VelborForm" &&
        IsWindowVisible(window)) {
        program.form = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectLineEdit(HWND window, LPARAM data) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wstring_view(name) == L"Edit" &&
        (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE) == 0) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    }
    return TRUE;
}

bool Start(const std::wstring& path, Program& program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &program.process)) {
        std::printf("FAIL: cannot start %s (error %lu)\n", Utf8(path).c_str(), GetLastError());
        return false;
    }
    WaitForInputIdle(program.process.hProcess, 30000);
    if (!WaitUntil([&] {
            EnumWindows(FindForm, reinterpret_cast<LPARAM>(&program));
            return program.form != nullptr;
        })) {
        std::printf("FAIL: the program's window did not appear\n");
        return false;
    }
    std::vector<HWND> edits;
    EnumChildWindows(program.form, CollectLineEdit, reinterpret_cast<LPARAM>(&edits));
    if (edits.size() != 3) {
        std::printf("FAIL: %zu single-line fields, not 3\n", edits.size());
        return false;
    }
    const auto left = [](HWND window) {
        RECT place{};
        GetWindowRect(window, &place);
        return place.left;
    };
    std::sort(edits.begin(), edits.end(), [&](HWND a, HWND b) { return left(a) < left(b); });
    program.entry = edits[0];
    program.result = edits[1];
    program.count = edits[2];
    return true;
}

void Close(Program& program) {
    PostMessageW(program.form, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(program.process.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(program.process.hProcess, 1);
    }
    Check(ended, "the program ended on WM_CLOSE");
    CloseHandle(program.process.hThread);
    CloseHandle(program.process.hProcess);
}

// Keys in one go: all are waiting in the program's queue before it handles the first, so
// no pause comes between them however slowly either process runs. As an input method hands
// characters over; Ctrl+A's character selects the whole text.
void TypeInOneGo(HWND field, bool overTheText, std::wstring_view keys) {
    constexpr wchar_t kControlA = 0x01;
    if (overTheText) {
        PostMessageW(field, WM_CHAR, kControlA, 1);
    }
    for (const wchar_t key : keys) {
        PostMessageW(field, WM_CHAR, key, 1);
    }
}

// Runs of keys typed into the entry, each over the whole text or after it, each followed by
// a pause, and the count each shows; within a run the count may change more than once
// ("5", "50"). Each run changes it: a pause that leaves it brings no live region event,
// which a process that cannot see the pause end cannot tell from an event still to come.
struct Run {
    bool overTheText;
    std::wstring_view keys;
    std::wstring_view count;
};
constexpr Run kRuns[] = {
    {true, L"50", L"65"},
    {false, L"0", L"1135"},
    {true, L"20", L"19"},
    {true, L"2000", L"5736"},
};

// The accessibility layer's live region events, as a hook outside the program gets them.
struct WinEvent {
    HWND window;
    LONG object;
    LONG child;
    std::wstring shown; // the window's text when the event came
};
std::vector<WinEvent> winEvents;

void CALLBACK RecordWinEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                             DWORD) {
    winEvents.push_back({window, object, child, TextOf(window)});
}

// UI Automation's client side, which MinGW-w64's headers lack: the methods used, by their
// places in the interfaces' tables.
namespace uia {
constexpr CLSID kAutomationClass = {
    0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID kAutomation = {
    0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr IID kEventHandler = {
    0x146c3c17, 0xf12e, 0x4e22, {0x8c, 0x27, 0xf8, 0x94, 0xb9, 0xb7, 0x9c, 0x69}};
constexpr IID kFocusChangedEventHandler = {
    0xc270f6b5, 0x5c69, 0x4290, {0x97, 0x45, 0x7a, 0x7f, 0x97, 0x16, 0x94, 0x68}};

// IUIAutomation
constexpr std::size_t kElementFromHandle = 6;
constexpr std::size_t kAddAutomationEventHandler = 32;
constexpr std::size_t kAddFocusChangedEventHandler = 39;
constexpr std::size_t kRemoveAllEventHandlers = 41;
// IUIAutomationElement
constexpr std::size_t kGetCurrentPropertyValueEx = 11;

constexpr int kTreeScopeElement = 1;
using namespace uia_ids;

template <typename... Args> HRESULT Call(void* object, std::size_t slot, Args... args) {
    using Method = HRESULT(STDMETHODCALLTYPE*)(void*, Args...);
    return reinterpret_cast<Method>((*static_cast<void***>(object))[slot])(object, args...);
}

void Release(void* object) {
    if (object != nullptr) {
        static_cast<IUnknown*>(object)->Release();
    }
}

// GetCurrentPropertyValue answers E_NOTIMPL under Wine 10; the Ex form works.
VARIANT Property(void* element, int property) {
    VARIANT value{};
    const HRESULT status = Call(element, kGetCurrentPropertyValueEx, property, BOOL{FALSE}, &value);
    if (FAILED(status)) {
        std::printf("note: property %d: error 0x%08lx\n", property,
                    static_cast<unsigned long>(status));
    }
    return value;
}

std::wstring Text(void* element, int property) {
    VARIANT value = Property(element, property);
    std::wstring text;
    if (value.vt == VT_BSTR && value.bstrVal != nullptr) {
        text.assign(value.bstrVal, SysStringLen(value.bstrVal));
    }
    VariantClear(&value);
    return text;
}

LONG Number(void* element, int property) {
    VARIANT value = Property(element, property);
    const LONG number = value.vt == VT_I4 ? value.lVal : -1;
    VariantClear(&value);
    return number;
}

HWND Window(void* element) {
    VARIANT value = Property(element, kNativeWindowHandleProperty);
    const HWND window =
        value.vt == VT_I4 ? reinterpret_cast<HWND>(static_cast<LONG_PTR>(value.lVal)) : nullptr;
    VariantClear(&value);
    return window;
}

// What an event handler saw of its sender; handlers are called on UI Automation's threads.
struct Seen {
    HWND window;
    std::wstring name;
    std::wstring shown; // the window's text
};

class Recorder {
  public:
    void Add(void* sender) {
        const HWND window = Window(sender);
        Seen seen{window, Text(sender, kNameProperty), TextOf(window)};
        const std::lock_guard lock(mutex_);
        seen_.push_back(std::move(seen));
    }
    std::vector<Seen> Copy() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t Size() const {
        const std::lock_guard lock(mutex_);
        return seen_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

// An object the client hands UI Automation, with one method after IUnknown's: its events'
// (IUIAutomationEventHandler::HandleAutomationEvent(sender, id) or
// IUIAutomationFocusChangedEventHandler::HandleFocusChangedEvent(sender)).
class EventHandler : public IUnknown {
  public:
    explicit EventHandler(const IID& id) : id_(id) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, id_)) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Kept on the stack for the whole run.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    Recorder seen;

  private:
    const IID& id_;
};

class LiveRegionHandler final : public EventHandler {
  public:
    LiveRegionHandler() : EventHandler(kEventHandler) {}
    virtual HRESULT STDMETHODCALLTYPE HandleAutomationEvent(void* sender, int event) {
        if (event == kLiveRegionChangedEvent) {
            seen.Add(sender);
        }
        return S_OK;
    }
};

class FocusHandler final : public EventHandler {
  public:
    FocusHandler() : EventHandler(kFocusChangedEventHandler) {}
    virtual HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(void* sender) {
        seen.Add(sender);
        return S_OK;
    }
};

} // namespace uia

// The count's element as a client finds it from its window, and a handler of its live
// region events.
void ListenToTheCount(void* automation, HWND count, uia::LiveRegionHandler& handler) {
    void* element = nullptr;
    const HRESULT found = uia::Call(automation, uia::kElementFromHandle, count, &element);
    Check(SUCCEEDED(found) && element != nullptr, "UI Automation has an element for the count");
    if (element == nullptr) {
        return;
    }
    const std::wstring name = uia::Text(element, uia::kNameProperty);
    Check(name == L"количество цифр", "the count's name: '" + Utf8(name) + "'");
    const LONG live = uia::Number(element, uia::kLiveSettingProperty);
    Check(live == uia::kPolite, "the count's live setting: " + std::to_string(live));
    const LONG type = uia::Number(element, uia::kControlTypeProperty);
    Check(type == uia::kEditControlType, "the count is an edit field: " + std::to_string(type));
    // On the element itself: a handler on the whole desktop hears a program's events under
    // Wine only once Wine has told the program of it, some time after its window shows,
    // which no client can wait for; one on the element is in place when the call returns.
    const HRESULT added = uia::Call(automation, uia::kAddAutomationEventHandler,
                                    uia::kLiveRegionChangedEvent, element, uia::kTreeScopeElement,
                                    static_cast<void*>(nullptr), static_cast<IUnknown*>(&handler));
    Check(SUCCEEDED(added), "a handler of the count's live region events");
    uia::Release(element);
}

// Tab from the entry, and again: each field the focus comes to is heard whole.
void CheckFocusEvents(const Program& program, uia::FocusHandler& handler) {
    const HWND fields[] = {program.result, program.count};
    HWND from = program.entry;
    for (const HWND field : fields) {
        const std::size_t before = handler.seen.Size();
        // As the program's loop gets the key, which the form's tab order takes.
        PostMessageW(from, WM_KEYDOWN, VK_TAB, 1);
        PostMessageW(from, WM_KEYUP, VK_TAB, 1 | LPARAM{1} << 30 | LPARAM{1} << 31);
        const auto arrived = [&] {
            for (const uia::Seen& seen : handler.seen.Copy()) {
                if (seen.window == field) {
                    return true;
                }
            }
            return false;
        };
        WaitUntil(arrived);
        const std::vector<uia::Seen> seen = handler.seen.Copy();
        const auto event =
            std::find_if(seen.begin() + static_cast<std::ptrdiff_t>(before), seen.end(),
                         [&](const uia::Seen& one) { return one.window == field; });
        const std::wstring shown = TextOf(field);
        Check(event != seen.end(), "a focus event from the field Tab came to");
        if (event != seen.end()) {
            Check(event->shown == shown, "the field's whole text shown at it (" +
                                             std::to_string(event->shown.size()) + " of " +
                                             std::to_string(shown.size()) + " characters)");
            Check(!event->name.empty(), "its name: '" + Utf8(event->name) + "'");
        }
        from = field;
    }
}

// One route's live region events after the run that makes `events` of them: so many, the
// last with the run's count shown.
template <typename Event>
void CheckRun(const char* route, const std::vector<Event>& events, std::size_t expected,
              const Run& run) {
    Check(events.size() == expected, std::to_string(events.size()) + " live region events (" +
                                         route + ") after typing to a count of " + Utf8(run.count));
    if (events.size() >= expected) {
        Check(events[expected - 1].shown == run.count,
              "the count shown at the last: " + Utf8(events[expected - 1].shown));
    }
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc < 2) {
        std::printf("usage: screen_reader_probe <velbor.exe> [--ui-automation]\n");
        return 2;
    }
    std::wstring path = argv[1];
    const bool automation = argc > 2 && std::wstring_view(argv[2]) == L"--ui-automation";
    LocalFree(argv);
    // A path of the machine Wine runs on, as a test passes it: Wine shows its root as Z:.
    if (path.starts_with(L"/")) {
        path = L"Z:" + path;
    }
    // UI Automation's handlers are called on threads of its own, not through this one's loop.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    void* client = nullptr;
    uia::LiveRegionHandler liveRegions;
    uia::FocusHandler focus;
    if (automation) {
        const HRESULT made = CoCreateInstance(uia::kAutomationClass, nullptr, CLSCTX_INPROC_SERVER,
                                              uia::kAutomation, &client);
        Check(SUCCEEDED(made), "a UI Automation client");
        if (client == nullptr) {
            return 1;
        }
        const HRESULT focusAdded =
            uia::Call(client, uia::kAddFocusChangedEventHandler, static_cast<void*>(nullptr),
                      static_cast<IUnknown*>(&focus));
        Check(SUCCEEDED(focusAdded), "a handler of focus events");
    }

    Program program;
    if (!Start(path, program)) {
        return 1;
    }
    const HWINEVENTHOOK hook = SetWinEventHook(
        uia_ids::kLiveRegionChangedWinEvent, uia_ids::kLiveRegionChangedWinEvent, nullptr,
        RecordWinEvent, program.process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    Check(hook != nullptr, "a hook on the program's live region events");
    if (automation) {
        ListenToTheCount(client, program.count, liveRegions);
    }

    std::size_t expected = 0;
    for (const Run& run : kRuns) {
        TypeInOneGo(program.entry, run.overTheText, run.keys);
        ++expected;
        WaitUntil([&] {
            return winEvents.size() >= expected &&
                   (!automation || liveRegions.seen.Size() >= expected);
        });
        CheckRun("WinEvent", winEvents, expected, run);
        if (automation) {
            CheckRun("UI Automation", liveRegions.seen.Copy(), expected, run);
        }
    }
    if (automation) {
        CheckFocusEvents(program, focus);
    }
    Close(program);

    // The hook's events of a program that has ended are all waiting: none came besides
    // those counted.
    ProcessWaiting();
    UnhookWinEvent(hook);
    Check(winEvents.size() == std::size(kRuns), "in all " + std::to_string(winEvents.size()) +
                                                    " live region events (WinEvent), one a pause");
    Check(std::all_of(winEvents.begin(), winEvents.end(),
                      [&](const WinEvent& event) {
                          return event.window == program.count && event.object == OBJID_CLIENT &&
                                 event.child == CHILDID_SELF;
                      }),
          "each from the count's window");
    if (automation) {
        const std::vector<uia::Seen> seen = liveRegions.seen.Copy();
        Check(seen.size() == std::size(kRuns),
              "in all " + std::to_string(seen.size()) + " live region events (UI Automation)");
        Check(std::all_of(seen.begin(), seen.end(),
                          [&](const uia::Seen& one) { return one.window == program.count; }),
              "each from the count's element");
        uia::Call(client, uia::kRemoveAllEventHandlers);
        uia::Release(client);
    }
    CoUninitialize();
    return failures == 0 ? 0 : 1;
}
