#pragma once
// The main window on a fresh data directory with the member and utility screens registered,
// scripted dialogs and a fixed clock, for the member screens' view tests; and the helpers they
// drive the widgets and read the files with.

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>
#include <string>

#include "forms/program.h"
#include "members/member_screens_view.h"
#include "platform/text/big5_text.h"
#include "platform/text/cp950.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/main_window_view.h"
#include "shell/settings_files.h"
#include "tests/support/big5.h"
#include "tests/support/data_directory.h"
#include "tests/support/qt_flow.h"
#include "utilities/utility_screens_view.h"

namespace go {

// Live rows of a table and one field of its first live row in record order, read afresh.
struct TableLook {
    uint32_t live = 0;
    std::string first;
};
inline TableLook look(const std::string& dir, const char* table, const char* field) {
    xbase::Engine engine(FileSystem::real(), {false});
    xbase::Workspace ws(engine);
    TableLook out;
    auto h = ws.use(dir, table, "look", xbase::Use::ReadOnly);
    if (!h) return out;
    out.live = (*h)->count();
    if (Status s = (*h)->goTop(); !s) {
        out.first = "cannot move to the first row: " + s.message();  // fails the comparison
        return out;
    }
    if (!(*h)->eof()) {
        auto v = (*h)->text(field);
        out.first = v ? text::rtrim(*v) : std::string();
    }
    return out;
}

class MemberWindowFixture : public QObject {
protected:
    void start() {
        m_data = std::make_unique<testing_support::DataDirectory>();
        QVERIFY(m_data->ok());
        m_dir = m_data->path();
        m_program = std::make_unique<forms::Program>(m_dir, m_clock, xbase::EngineOptions{false});
        m_dialogs = std::make_unique<ui::ScriptedDialogs>();
        m_settings = std::make_unique<shell::SettingsFiles>(FileSystem::real(), m_dir);
        m_registry = std::make_unique<forms::ScreenRegistry>();
        members::registerMemberScreens(*m_registry, *m_program);
        utilities::registerUtilityScreens(*m_registry, *m_program);
        m_window = std::make_unique<shell::MainWindow>(*m_dialogs, *m_settings, *m_registry);
        m_window->resize(1280, 800);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void stop() {
        m_window.reset();
        m_registry.reset();
        m_program.reset();
        m_data.reset();
    }

    std::unique_ptr<testing_support::DataDirectory> m_data;
    std::string m_dir;
    data::FixedClock m_clock{{2026, 12, 21}};
    std::unique_ptr<forms::Program> m_program;
    std::unique_ptr<ui::ScriptedDialogs> m_dialogs;
    std::unique_ptr<shell::SettingsFiles> m_settings;
    std::unique_ptr<forms::ScreenRegistry> m_registry;
    std::unique_ptr<shell::MainWindow> m_window;
};

}  // namespace go
