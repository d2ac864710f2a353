// guildoffice-shots DATADIR OUTDIR [--size WxH]: opens, at a screen of that size (1024x768),
// offscreen, the login screen, the launcher's first-run form, the main window with each menu open
// in turn, the password dialog and every registered screen, and saves one PNG of each.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "forms/program.h"
#include "platform/ui/screen_window.h"
#include "platform/ui/scripted_dialogs.h"
#include "setup/installation_files.h"
#include "shell/engine_table_maintenance.h"
#include "shell/launcher_view.h"
#include "shell/login.h"
#include "shell/login_dialog_view.h"
#include "shell/main_window_view.h"
#include "shell/menu_table.h"
#include "shell/password_dialog_view.h"
#include "shell/program_screens_view.h"
#include "shell/settings_files.h"
#include "shell/shell_run_view.h"

namespace {

// Output folder, without a trailing slash since save() adds one. main sets it before the first
// picture is taken.
QString g_out;
// Pictures that could not be written. One failure does not stop the run; main turns a count above
// zero into exit code 1.
int g_failures = 0;

void save(const QPixmap& picture, const QString& name) {
    const QString path = g_out + u'/' + name + QStringLiteral(".png");
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++g_failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// Handling one event can post others, such as a layout change followed by a repaint, so several
// passes are made. The number is fixed so that a window that keeps posting events cannot hold the
// run up.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QPixmap grabWindow(QWidget* w) {
    settle();
    return w->grab();
}

// The main window with `menu` open under its pad (and `sub` open beside its entry, if given).
void shootMenu(go::shell::MainWindow& window, QMenu* menu, QMenu* sub, const QString& name) {
    QMenuBar* bar = window.menuBar();
    const QRect pad = bar->actionGeometry(menu->menuAction());
    // Kept in window coordinates because it is used twice: mapped to the screen to place the
    // popup, and as it is to paint the menu into the picture.
    const QPoint at = bar->mapTo(&window, pad.bottomLeft());
    // popup() returns at once, where exec() would wait for a choice.
    menu->popup(window.mapToGlobal(at));
    settle();
    // An open menu is a window of its own, so grabbing the main window does not include it. It is
    // grabbed separately and painted over the picture at the place where it popped up.
    QPixmap picture = grabWindow(&window);
    QPainter p(&picture);
    p.drawPixmap(at, menu->grab());
    if (sub != nullptr) {
        const QRect entry = menu->actionGeometry(sub->menuAction());
        // The entry's rectangle is relative to the menu, so adding the menu's corner gives window
        // coordinates: a menu at (40, 22) with an entry whose right is 180 and top is 60 puts the
        // submenu at (220, 82).
        const QPoint subAt = at + QPoint(entry.right(), entry.top());
        sub->popup(window.mapToGlobal(subAt));
        settle();
        p.drawPixmap(subAt, sub->grab());
        sub->hide();
    }
    // The painter has to let go of the picture before it is saved.
    p.end();
    menu->hide();
    save(picture, name);
}

// The launcher's form as a first run shows it: nothing remembered, nothing started.
class NothingRemembered final : public go::setup::LauncherMemory {
public:
    std::string dataDirectory() const override { return {}; }
    void remember(const std::string&) override {}
};
class NothingStarted final : public go::setup::ProgramStarter {
public:
    // Reports success without starting a process, so the form can be shown with no side effect.
    go::Status start(const std::string&) override { return go::Status::ok(); }
};

void shootLauncher(go::ui::Dialogs& dialogs, const std::string& dataDir) {
    NothingRemembered memory;
    NothingStarted starter;
    go::setup::Launcher launcher(go::FileSystem::real(), dialogs, memory, starter,
                                 go::setup::installationFilesDir());
    // The suggested folder is a sibling of the data directory: for /srv/demo it is 公會資料 under
    // /srv. Only the text is set here; the launcher is not asked to create it.
    launcher.form().folder = go::joinPath(go::parentOf(dataDir), "公會資料");
    go::shell::LauncherDialog form(launcher);
    form.show();
    save(grabWindow(&form), QStringLiteral("launcher"));
}

}  // namespace

int main(int argc, char** argv) {
    // The screen size the main window is shot at: 1024x768 unless --size WxH says otherwise.
    int width = 1024, height = 768;
    // The option is recognised only after both directories, which makes exactly five arguments.
    if (argc == 5 && std::strcmp(argv[3], "--size") == 0) {
        // 800x600 passes; 600x800 is refused because its width is below 640.
        if (std::sscanf(argv[4], "%dx%d", &width, &height) != 2 || width < 640 || height < 480) {
            std::fprintf(stderr,
                         "guildoffice-shots: --size takes WIDTHxHEIGHT, at least 640x480\n");
            return 2;
        }
        // Dropping the option lets the count check below treat both forms alike.
        argc = 3;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: guildoffice-shots DATADIR OUTDIR [--size WxH]\n");
        return 2;
    }
    // The platform is chosen when QApplication is constructed, so this must come first. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    go::shell::setUpApplication(app);
    const std::string dataDir = argv[1];
    g_out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(g_out);

    go::ui::ScriptedDialogs dialogs;
    const go::shell::SettingsFiles settings(go::FileSystem::real(), dataDir);
    go::forms::Program program(dataDir);
    go::shell::EngineTableMaintenance tables(program.engine, dataDir);
    go::forms::ScreenRegistry registry;
    go::shell::registerAllScreens(registry, tables, settings, program);

    {
        // The block destroys the login dialog before the next window is shot.
        go::shell::LoginController controller(settings, dialogs);
        go::shell::LoginDialog login(controller);
        login.show();
        save(grabWindow(&login), QStringLiteral("login"));
    }
    shootLauncher(dialogs, dataDir);

    go::shell::MainWindow window(dialogs, settings, registry);
    window.resize(width, height);
    window.show();
    save(grabWindow(&window), QStringLiteral("main"));

    // Numbers in the file names start at 1, so the first menu becomes menu_1.png.
    const QList<QMenu*>& popups = window.popups();
    for (int i = 0; i < popups.size(); ++i) {
        shootMenu(window, popups[i], nullptr, QStringLiteral("menu_%1").arg(i + 1));
        // An action with a menu of its own is a submenu entry; the parent menu is shot a second
        // time with that submenu open beside it.
        for (QAction* a : popups[i]->actions()) {
            if (a->menu() != nullptr) {
                shootMenu(window, popups[i], a->menu(),
                          QStringLiteral("menu_%1_submenu").arg(i + 1));
            }
        }
    }

    {
        go::shell::PasswordDialog dialog(&window);
        dialog.setPrompt(QStringLiteral("請再輸入一次新密碼確認"));
        dialog.show();
        save(grabWindow(&dialog), QStringLiteral("upswd"));
    }

    // Every registered screen, opened from its menu id (the shell's own commands are not screens);
    // a modal dialog it opens is shot and closed.
    std::vector<std::string> ids;
    for (const go::shell::MenuPad& pad : go::shell::mainMenu()) {
        if (!pad.id.empty()) ids.emplace_back(pad.id);
        // The walk is held in a std::function so that it can call itself for nested submenus.
        // Items that are neither commands nor submenus add no id.
        std::function<void(std::span<const go::shell::MenuItem>)> walk = [&](auto items) {
            for (const auto& item : items) {
                if (item.kind == go::shell::MenuItemKind::Command) ids.emplace_back(item.id);
                if (item.kind == go::shell::MenuItemKind::Submenu) walk(item.children);
            }
        };
        walk(pad.popup);
    }
    // Maintenance entries have no place in the menu, so the walk above cannot find them.
    for (const std::string& id : registry.maintenanceEntries()) ids.push_back(id);
    for (const std::string& id : ids) {
        if (!registry.isScreen(id)) continue;
        const QString name = QString::fromStdString(id);
        // The timer must be set before the command runs: a modal dialog blocks inside runCommand,
        // and the timer then fires in the dialog's own event loop, shoots it and closes it so that
        // runCommand can return. When no dialog opens, it fires while the events are settled for
        // the next grab and finds nothing to do.
        QTimer::singleShot(0, [name] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                save(grabWindow(modal), name + QStringLiteral("_dialog"));
                modal->close();
            }
        });
        window.runCommand(id);
        save(grabWindow(&window), name);
        // subWindowList() returns a list of its own, so a screen may leave during the loop without
        // disturbing it.
        for (QMdiSubWindow* sub : window.workArea()->subWindowList()) {
            auto* screen = qobject_cast<go::ui::ScreenWindow*>(sub->widget());
            if (screen == nullptr) continue;
            // The further states the screen's subsystem registered.
            if (const go::forms::ShotDriver* drive = registry.shots(id)) {
                (*drive)(*screen, [&](const std::string& state) {
                    // A state named "edit" of the screen citem is saved as citem_edit.png.
                    save(grabWindow(&window), name + u'_' + QString::fromStdString(state));
                });
            }
            screen->leave();
        }
        // Screens that left must be gone before the next id is opened, or they could show in its
        // picture. processEvents() does not deliver deferred deletions when no event loop is
        // running, so they are sent explicitly.
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The pictures that are not screens: the printed pages of the reports.
    for (const auto& [what, draw] : registry.pictures()) {
        // Report pages come as images and are converted because save() takes a pixmap.
        draw([](const std::string& name, const QImage& picture) {
            save(QPixmap::fromImage(picture), QString::fromStdString(name));
        });
    }

    settle();
    return g_failures == 0 ? 0 : 1;
}
