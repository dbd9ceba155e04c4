#pragma once

#include "app/startup.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The window as start-up leaves it. Its clock reads `today`, and its timer is stopped so
// that only the ticks a test makes happen.
class WindowFixture : public testing::Test {
  protected:
    void SetUp() override {
        form = BuildMainWindow([this] { return today; });
        form->Timer1->SetEnabled(false);
    }

    // Replaces the entry's whole text at once, as a paste does: one change.
    void Paste(const QString& text) {
        form->Edit1->selectAll();
        form->Edit1->insert(text);
    }

    // Selects the entry's text and types over it, one change per key.
    void Type(const QString& text) {
        form->Edit1->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(form->Edit1, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(form->Edit1, text);
        }
    }

    QString today = QStringLiteral("30.09.2009");
    std::unique_ptr<TForm1> form;
};
