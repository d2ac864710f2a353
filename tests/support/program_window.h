#pragma once
// The program's main window over a data directory for a subsystem's view tests: the program
// without syncs, its settings, a registry filled by the subsystem's registration, and the window
// shown and active. Made in a test's init() and closed in its cleanup(), window first. Header
// only: the tests that use it link the shell's views.

#include <QSize>
#include <QTest>
#include <functional>
#include <memory>

#include "data/roc_date.h"
#include "forms/program.h"
#include "forms/screen_registry_view.h"
#include "platform/ui/dialogs.h"
#include "shell/main_window_view.h"
#include "shell/settings_files.h"
#include "tests/support/data_directory.h"

namespace go::testing_support {

struct ProgramWindow {
    using Registration = std::function<void(forms::ScreenRegistry&, forms::Program&)>;

    // False when the data directory could not be made or the window did not become active.
    bool open(std::unique_ptr<DataDirectory> made, const data::Clock& clock, ui::Dialogs& dialogs,
              const Registration& registerScreens, QSize size) {
        data = std::move(made);
        if (!data->ok()) return false;
        program =
            std::make_unique<forms::Program>(data->path(), clock, xbase::EngineOptions{false});
        settings = std::make_unique<shell::SettingsFiles>(FileSystem::real(), data->path());
        registry = std::make_unique<forms::ScreenRegistry>();
        registerScreens(*registry, *program);
        window = std::make_unique<shell::MainWindow>(dialogs, *settings, *registry);
        window->resize(size);
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    void close() {
        window.reset();
        registry.reset();
        settings.reset();
        program.reset();
        data.reset();
    }

    std::unique_ptr<DataDirectory> data;
    std::unique_ptr<forms::Program> program;
    std::unique_ptr<shell::SettingsFiles> settings;
    std::unique_ptr<forms::ScreenRegistry> registry;
    std::unique_ptr<shell::MainWindow> window;
};

}  // namespace go::testing_support
