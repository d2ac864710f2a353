/*
 * Lets the user make or choose a data directory and starts the program in it. LauncherDialog holds
 * no rules of its own: a handler copies the widgets into the launcher's form with takeFields, lets
 * the launcher act, and shows the form again with redraw. That order matters, because redraw
 * overwrites the folder with the form's value. The two small classes above the dialog give the
 * launcher its memory and its way to start a process.
 */
#include "shell/launcher_view.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include "platform/ui/password_box.h"
#include "platform/ui/qt_text.h"
#include "setup/installation_rows.h"

namespace go::shell {
namespace {

// Shared by reading and writing; if the two differed, the remembered directory would not be found
// again.
constexpr const char* kDataDirKey = "datadir";

// QSettings cannot be copied; the returned object is built directly in the caller's place.
QSettings userSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("guildoffice"),
                     QStringLiteral("launcher"));
}

}  // namespace

// With nothing remembered yet the value is invalid and converts to an empty string.
std::string SettingsLauncherMemory::dataDirectory() const {
    return userSettings().value(QLatin1String(kDataDirKey)).toString().toStdString();
}

void SettingsLauncherMemory::remember(const std::string& dataDir) {
    QSettings settings = userSettings();
    settings.setValue(QLatin1String(kDataDirKey), ui::fromUtf8(dataDir));
    settings.sync();
}

Status DetachedProgramStarter::start(const std::string& dataDir) {
    // The last argument is the working directory, which is how the program learns its data
    // directory. Success means only that the process started; how it ends is not seen here.
    if (!QProcess::startDetached(m_program, {}, ui::fromUtf8(dataDir))) {
        return ioError("cannot start " + m_program.toStdString());
    }
    return Status::ok();
}

LauncherDialog::LauncherDialog(setup::Launcher& launcher, QWidget* parent)
    : QDialog(parent), m_launcher(launcher) {
    setObjectName(QStringLiteral("launcher"));
    setWindowTitle(ui::fromUtf8(setup::kLauncherTitle));
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(QStringLiteral("請建立新的資料目錄，或選擇現有的資料目錄："), this));
    m_new = new QRadioButton(QStringLiteral("建立新的資料目錄"), this);
    m_existing = new QRadioButton(QStringLiteral("選擇現有的資料目錄"), this);
    top->addWidget(m_new);
    top->addWidget(m_existing);

    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("folder"));
    m_folder->setMinimumWidth(360);
    m_browse = new QPushButton(QStringLiteral("瀏覽…"), this);
    folderRow->addWidget(m_folder);
    folderRow->addWidget(m_browse);
    form->addRow(QStringLiteral("資料夾"), folderRow);
    m_password = new ui::PasswordBox(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_passwordAgain = new ui::PasswordBox(this);
    m_passwordAgain->setObjectName(QStringLiteral("passwordAgain"));
    form->addRow(QStringLiteral("密碼"), m_password);
    form->addRow(QStringLiteral("再輸入一次密碼"), m_passwordAgain);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind"));
    // Each entry shows code and name but carries the code alone as its data, so the form never
    // depends on the position in the list.
    for (const setup::AssociationKind& k : setup::associationKinds()) {
        m_kind->addItem(ui::fromUtf8(k.code + " " + k.name), ui::fromUtf8(k.code));
    }
    form->addRow(QStringLiteral("公會類別"), m_kind);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(QStringLiteral("公會名稱"), m_name);
    top->addLayout(form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("確定"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);

    // The handlers below keep copies of this lambda, since the local one is gone when the
    // constructor returns.
    const auto choose = [this](setup::LauncherChoice c) {
        takeFields();
        m_launcher.form().choice = c;
        redraw();
    };
    // clicked, unlike toggled, is not sent by setChecked, so redraw does not set off these
    // handlers.
    connect(m_new, &QRadioButton::clicked, this,
            [choose] { choose(setup::LauncherChoice::NewDirectory); });
    connect(m_existing, &QRadioButton::clicked, this,
            [choose] { choose(setup::LauncherChoice::ExistingDirectory); });
    // Connected only after the box is filled: the first addItem already changes the index, and
    // takeFields would then use m_name before it exists.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        takeFields();
        redraw();
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        takeFields();
        m_launcher.browse();
        redraw();
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        takeFields();
        // ShowForm keeps the dialog open, with the form as confirm left it.
        const setup::LauncherStep step = m_launcher.confirm();
        redraw();
        if (step != setup::LauncherStep::ShowForm) finish(step);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(m_launcher.cancel()); });
    redraw();
}

// Reads disabled fields as well, so switching the choice back and forth loses nothing typed. Only
// the name is trimmed; the folder is taken as it stands.
void LauncherDialog::takeFields() {
    setup::LauncherForm& f = m_launcher.form();
    f.folder = m_folder->text().toStdString();
    f.password = m_password->storedValue();
    f.passwordAgain = m_passwordAgain->storedValue();
    f.kind = m_kind->currentData().toString().toStdString();
    f.name = m_name->text().trimmed().toStdString();
}

// The passwords and the name are not written back to their boxes; the user's typing there stays
// untouched.
void LauncherDialog::redraw() {
    const setup::LauncherForm& f = m_launcher.form();
    m_new->setChecked(f.choice == setup::LauncherChoice::NewDirectory);
    m_existing->setChecked(f.choice == setup::LauncherChoice::ExistingDirectory);
    m_folder->setText(ui::fromUtf8(f.folder));
    const bool making = m_launcher.newDirectoryFieldsEnabled();
    for (QWidget* w : std::initializer_list<QWidget*>{m_password, m_passwordAgain, m_kind, m_name})
        w->setEnabled(making);
    // findData gives -1 for a code that is not in the list, and setCurrentIndex(-1) would empty
    // the box. A real change runs the index handler and so a nested redraw, which finds the index
    // already equal and stops.
    const int kind = m_kind->findData(ui::fromUtf8(f.kind));
    if (kind >= 0 && kind != m_kind->currentIndex()) m_kind->setCurrentIndex(kind);
    // Shown only while the name is empty; the form's name itself stays empty.
    m_name->setPlaceholderText(ui::fromUtf8(setup::defaultAssociationName(f.kind)));
}

// The step is stored before the dialog closes. Escape calls reject without coming here and leaves
// m_step at its initial Ended.
void LauncherDialog::finish(setup::LauncherStep step) {
    m_step = step;
    if (step == setup::LauncherStep::Started) {
        accept();
    } else {
        reject();
    }
}

int runLauncher(setup::Launcher& launcher) {
    // Leaving the form is the user's choice, not a failure: the exit code is 0 either way.
    if (launcher.open() == setup::LauncherStep::ShowForm) {
        // Built only when the launcher asks for the form; otherwise no window appears.
        LauncherDialog dialog(launcher);
        dialog.exec();
    }
    return 0;
}

}  // namespace go::shell
