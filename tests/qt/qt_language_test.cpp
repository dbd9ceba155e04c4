// Qt's own texts follow the user's language where Qt's translations are installed, and stay
// English where they are not. Run once in Russian and once in the C locale.
#include "ui/qt/native.h"
#include "window/window_fixture.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST_F(WindowFixture, FieldMenuSpeaksTheUsersLanguage) {
    auto* field = static_cast<QLineEdit*>(NativeWidget(*form->Edit1));
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    const QString undo = menu->actions().first()->text();
    if (QLocale().language() != QLocale::Russian) {
        EXPECT_TRUE(undo.startsWith(QStringLiteral("&Undo"))) << undo.toStdString();
        return;
    }
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + QStringLiteral("/qtbase_ru.qm"))) {
        GTEST_SKIP() << "Qt's Russian translations are not installed";
    }
    EXPECT_TRUE(undo.contains(QStringLiteral("Отменить"))) << undo.toStdString();
}

} // namespace
