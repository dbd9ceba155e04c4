#pragma once

#include "app/startup.h"
#include "window/driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// The window as start-up leaves it. Its clock reads `today`, and its timer is stopped so
// that only the ticks a test makes happen.
class WindowFixture : public testing::Test {
  protected:
    void SetUp() override {
        form = BuildMainWindow([this](std::u16string& text) { text = today; });
        form->Timer1->SetEnabled(false);
    }

    // Replaces the entry's whole text at once, as a paste does: one change.
    void Paste(std::u16string_view text) { driver::PasteText(*form->Edit1, text); }

    // Selects the entry's text and types over it, one change per key.
    void Type(std::u16string_view text) {
        form->Edit1->SelectAll();
        if (text.empty()) {
            driver::PressKey(*form->Edit1, driver::Key::Backspace);
        } else {
            driver::TypeText(*form->Edit1, text);
        }
    }

    // Gives the shown window a client area of `width` x `height`, keeping its frame and place.
    void SetClientSize(int width, int height) {
        const TRect place = form->BoundsRect();
        const TSize client = form->ClientSize();
        form->SetBounds({place.left, place.top, width + place.width - client.width,
                         height + place.height - client.height});
        driver::ProcessEvents();
    }

    std::u16string today = u"30.09.2009";
    std::unique_ptr<TForm1> form;
};
