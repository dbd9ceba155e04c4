/*
 * Tests what the TForm control layer keeps up on its own, against memory_backend peers that record
 * what they are asked and simulate the user's input. The tests cover: no change for an unchanged
 * text, one pass per keystroke, no undo after a program-set text, ticks only while enabled, label
 * growth, scroll extents, selection on first show, and reporting of handler exceptions. Each test
 * reaches a control's peer through PeerOf, or through a cast of Peer(), to drive input and read
 * the peer's counters.
 */
#include "memory/memory_peers.h"
#include "ui/text.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// What the control layer promises by itself, whatever a toolkit would have done for it:
// run against a backend that does nothing for it.

using namespace memory_backend;

namespace {

// A form with one control of each kind the tests drive, plus a timer with interval 10. The
// pointers are kept so tests can reach each control and its peer.
class Host : public TForm {
  public:
    Host() : TForm("Host", u"host", {0, 0, 300, 200}) {
        label = Add<TLabel>("Label", TRect{10, 10, 20, 13});
        edit = Add<TEdit>("Edit", TRect{10, 30, 60, 21});
        button = Add<TButton>("Button", TRect{10, 60, 60, 25}, u"go");
        timer = AddTimer("Timer", 10);
    }

    TLabel* label;
    TEdit* edit;
    TButton* button;
    TTimer* timer;
};

class ControlLayer : public testing::Test {
  protected:
    MemoryEditPeer& Edit() { return PeerOf<MemoryEditPeer>(*host.edit); }
    MemoryTimerPeer& Timer() { return PeerOf<MemoryTimerPeer>(*host.timer); }
    MemoryFormPeer& Form() { return static_cast<MemoryFormPeer&>(host.Peer()); }
    const std::vector<std::u16string>& ErrorBoxes() {
        return static_cast<MemoryApplicationPeer&>(application.Peer()).errors;
    }

    // Members are built in declaration order, so the application exists before host is constructed
    // and is destroyed after it.
    TApplication application;
    Host host;
};

TEST_F(ControlLayer, SettingTheTextAFieldHoldsRaisesNoChange) {
    int changes = 0;
    host.edit->OnChange = [&changes] { ++changes; };

    host.edit->SetText(u"7");
    // The repeated text is no change, so only the first SetText raises one. Clearing to empty is a
    // change again.
    host.edit->SetText(u"7");
    EXPECT_EQ(changes, 1);
    host.edit->SetText(u"");
    EXPECT_EQ(changes, 2);
}

// One keystroke as the window meets it: the user's change of the entry, whose handler reads
// it and writes its answer to two other fields. The user's edit reaches the control layer
// once, and the program's texts go one way: each field is read from the toolkit at most
// once, shown once, and raises one change.
class Calculator : public TForm {
  public:
    Calculator() : TForm("Calculator", u"calculator", {0, 0, 300, 200}) {
        entry = Add<TEdit>("Entry", TRect{10, 10, 60, 21});
        result = Add<TEdit>("Result", TRect{80, 10, 60, 21});
        count = Add<TEdit>("Count", TRect{150, 10, 60, 21});
        entry->SetText(u"2");
        result->SetText(u"20");
        count->SetText(u"?");
        for (TEdit* field : Fields()) {
            // Counts every field's change. Entry's handler is then replaced by one that counts too
            // and also writes the other two fields.
            field->OnChange = [this, field] { ++changes[field]; };
        }
        entry->OnChange = [this] {
            ++changes[entry];
            const std::u16string typed = entry->Text();
            result->SetText(typed + u"0");
            // Count gets the typed length plus one. For example, typing "25" gives "250" in result
            // and "3" in count.
            count->SetText(DecimalText(static_cast<long long>(typed.size()) + 1));
        };
    }

    std::vector<TEdit*> Fields() const { return {entry, result, count}; }

    TEdit* entry;
    TEdit* result;
    TEdit* count;
    std::map<const TEdit*, int> changes;
};

TEST_F(ControlLayer, KeystrokeTravelsOnePass) {
    Calculator window;
    for (TEdit* field : window.Fields()) {
        // The constructor's SetText calls already read and showed the fields, so the counters are
        // reset to measure only the keystroke.
        PeerOf<MemoryEditPeer>(*field).textReads = 0;
        PeerOf<MemoryEditPeer>(*field).shown = 0;
    }

    // Simulates the user replacing the entry's text, as the peer would report it.
    PeerOf<MemoryEditPeer>(*window.entry).Replace(u"25");

    EXPECT_EQ(window.result->Text(), u"250");
    EXPECT_EQ(window.count->Text(), u"3");
    for (TEdit* field : window.Fields()) {
        SCOPED_TRACE(field->Name());
        const MemoryEditPeer& peer = PeerOf<MemoryEditPeer>(*field);
        EXPECT_LE(peer.textReads, 1);
        EXPECT_EQ(peer.shown, 1);
        EXPECT_EQ(window.changes[field], 1);
    }
}

// A text the program sets is the program's one change, not an edit of the user's: even
// where the toolkit kept less than it was given, nothing is there to undo, as the handler
// sees it.
TEST_F(ControlLayer, ProgramsTextIsOneChangeWithNothingToUndo) {
    Edit().Replace(u"12");
    ASSERT_TRUE(Edit().UndoOffered());
    // The peer now keeps at most 3 characters, so "30000" is stored as "300", and the handler sees
    // that shortened text.
    Edit().limit = 3;
    std::vector<std::u16string> seen;
    host.edit->OnChange = [this, &seen] {
        seen.push_back(host.edit->Text());
        EXPECT_FALSE(Edit().UndoOffered()) << "while the handler runs for " << seen.size();
        // The window's rewrite of a refused number, from inside the program's own change.
        if (host.edit->Text() == u"300") {
            // Setting text from inside the change handler raises a second change with "201". It
            // must offer no undo either.
            host.edit->SetText(u"201");
        }
    };

    host.edit->SetText(u"30000");
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"300", u"201"}));
    EXPECT_FALSE(Edit().UndoOffered());
    host.edit->OnChange = nullptr;
    Edit().limit = std::u16string::npos;
    Edit().Replace(u"2015");
    // With the limit lifted, the user's own replace must offer undo again.
    EXPECT_TRUE(Edit().UndoOffered()) << "the user's edit was taken for the program's";
}

TEST_F(ControlLayer, TimerTicksOnlyWhileEnabled) {
    int ticks = 0;
    host.timer->OnTimer = [&ticks] { ++ticks; };

    Timer().Deliver();
    EXPECT_EQ(ticks, 0);
    host.timer->SetEnabled(true);
    host.timer->SetEnabled(true);
    // Enabling a timer that is already running must not start its peer a second time.
    EXPECT_EQ(Timer().starts, 1) << "enabling an enabled timer restarts its interval";
    Timer().Deliver();
    EXPECT_EQ(ticks, 1);
    host.timer->SetEnabled(false);
    EXPECT_FALSE(Timer().running);
    Timer().Deliver();
    // A tick the peer delivers after disabling must not reach the handler.
    EXPECT_EQ(ticks, 1) << "a tick on its way when the timer stopped reached the handler";
}

TEST_F(ControlLayer, LabelRedrawsAndFitsOnlyForANewCaption) {
    auto& peer = PeerOf<MemoryLabelPeer>(*host.label);
    const int before = peer.restyles;

    host.label->SetCaption(u"twelve chars");
    EXPECT_EQ(peer.restyles, before + 1);
    // Grown to the caption's extent, 12 characters 11 / 2 pixels wide, never shrunk.
    EXPECT_EQ(host.label->Width(), 66);
    host.label->SetCaption(u"twelve chars");
    EXPECT_EQ(peer.restyles, before + 1);
    host.label->SetCaption(u"ab");
    // A shorter caption leaves the width at 66.
    EXPECT_EQ(host.label->Width(), 66);
}

TEST_F(ControlLayer, ScrollExtentFollowsTheShownControls) {
    const std::size_t told = Form().scrollExtents.size();
    // Setting the same bounds and showing a button that is already shown are not changes, so the
    // form is told nothing.
    host.button->SetBounds(host.button->BoundsRect());
    host.button->Show();
    EXPECT_EQ(Form().scrollExtents.size(), told) << "the form heard of a change that was none";

    host.button->Hide();
    ASSERT_EQ(Form().scrollExtents.size(), told + 1);
    // With the button hidden, the extent covers only the label and the edit: the edit's right edge
    // 10 + 60 = 70 and its bottom 30 + 21 = 51.
    EXPECT_EQ(Form().scrollExtents.back(), (TSize{70, 51}));
}

TEST_F(ControlLayer, FirstShowSelectsTheFocusedFieldOnly) {
    host.edit->SetFocus();
    host.Show();
    EXPECT_TRUE(Edit().selectedAll);
    Edit().selectedAll = false;
    // A second Show is not the first, so the focused field is not selected again.
    host.Show();
    EXPECT_FALSE(Edit().selectedAll);
}

// Each way the user's input reaches a handler, and how to make the user do it again.
struct RaisedEvent {
    const char* name;
    // Installs the handler on the Host and sets up what the event needs, such as enabling the
    // timer.
    std::function<void(Host&, const std::function<void()>&)> bind;
    // Makes the peer deliver the user's input once. Each test calls it twice.
    std::function<void(ControlLayer&, Host&)> raise;
};

class HandlerException : public ControlLayer, public testing::WithParamInterface<RaisedEvent> {};

TEST_P(HandlerException, IsReportedOnceAndTheNextEventIsHandled) {
    int calls = 0;
    GetParam().bind(host, [&calls] {
        if (++calls == 1) {
            throw std::runtime_error("broken handler");
        }
    });

    // The first call throws inside the handler. The control layer must catch the exception and
    // show its message in a single error box.
    EXPECT_NO_THROW(GetParam().raise(*this, host));
    EXPECT_EQ(ErrorBoxes(), std::vector<std::u16string>{u"broken handler"});
    GetParam().raise(*this, host);
    EXPECT_EQ(calls, 2);
    // The second event reaches the handler, which now returns normally, and adds no error box.
    EXPECT_EQ(ErrorBoxes().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Raise, HandlerException,
    testing::Values(RaisedEvent{"Change",
                                [](Host& host, const std::function<void()>& handler) {
                                    host.edit->OnChange = handler;
                                },
                                [](ControlLayer&, Host& host) {
                                    auto& edit = PeerOf<MemoryEditPeer>(*host.edit);
                                    // Appends a character so the text really changes, and a change
                                    // is raised on each call.
                                    edit.Replace(edit.Text() + u"1");
                                }},
                    RaisedEvent{"ChangeByAKeyOfTheControlLayer",
                                [](Host& host, const std::function<void()>& handler) {
                                    host.edit->SetText(u"12 34");
                                    host.edit->OnChange = handler;
                                },
                                [](ControlLayer&, Host& host) {
                                    auto& edit = PeerOf<MemoryEditPeer>(*host.edit);
                                    // A backspace the control layer handles itself must report
                                    // true and edit the text set in bind, which raises the change.
                                    EXPECT_TRUE(edit.Press({EditKey::Backspace, false, true}));
                                }},
                    RaisedEvent{"Click",
                                [](Host& host, const std::function<void()>& handler) {
                                    host.button->OnClick = handler;
                                },
                                [](ControlLayer&, Host& host) {
                                    PeerOf<MemoryButtonPeer>(*host.button).Press();
                                }},
                    RaisedEvent{"Tick",
                                [](Host& host, const std::function<void()>& handler) {
                                    host.timer->OnTimer = handler;
                                    host.timer->SetEnabled(true);
                                },
                                [](ControlLayer&, Host& host) {
                                    PeerOf<MemoryTimerPeer>(*host.timer).Deliver();
                                }},
                    RaisedEvent{"CanResize",
                                [](Host& host, const std::function<void()>& handler) {
                                    host.OnCanResize = [handler](TForm&, int&, int&, bool&) {
                                        handler();
                                    };
                                },
                                [](ControlLayer&, Host& host) {
                                    // Dragging the form to 400 × 300 asks OnCanResize, whose
                                    // wrapper calls the throwing handler.
                                    static_cast<MemoryFormPeer&>(host.Peer()).Drag(400, 300);
                                }}),
    [](const testing::TestParamInfo<RaisedEvent>& info) { return info.param.name; });

} // namespace
