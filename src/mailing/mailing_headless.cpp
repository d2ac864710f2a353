/*
 * Presents the import and the mailing screen to scripts as fields, controls and lists. Neither
 * class holds state beyond its shared screen, so each call reads the current values. The mailing
 * fields come from one table, kMailFields, which serves both the field list and the name lookup.
 * Names that match nothing read as empty.
 */
#include "mailing/mailing_headless.h"

#include <optional>

namespace go::mailing {
namespace {

using forms::HeadlessControl;

HeadlessControl button(std::string caption, bool enabled, std::function<void()> press) {
    HeadlessControl c;
    c.caption = std::move(caption);
    c.enabled = enabled;
    // A missing action marks a button that only leaves, so nullptr from a caller means "close the
    // screen".
    c.closesScreen = !press;
    c.press = std::move(press);
    return c;
}

constexpr const char* kCount = "欲更新筆數";

struct MailField {
    SendEmail::Field field;
    const char* name;
    const char* caption;
    bool multiLine;
};

constexpr MailField kMailFields[] = {
    {SendEmail::Field::subject, "subject", "郵件主旨：", false},
    {SendEmail::Field::text, "text", "郵件內容：", true},
    {SendEmail::Field::attachment, "attachment", "附加檔案", false}};

// Names are compared exactly, captions by their key on both sides, so "subject" and "郵件主旨：" both
// lead to the subject.
std::optional<SendEmail::Field> mailField(const std::string& name) {
    for (const MailField& f : kMailFields)
        if (name == f.name || forms::captionKey(name) == forms::captionKey(f.caption))
            return f.field;
    return std::nullopt;
}

}  // namespace

std::vector<forms::HeadlessField> EmailImportHeadless::fields() const {
    return {{"", kCount, "", false, true, false}};
}

std::vector<HeadlessControl> EmailImportHeadless::controls() {
    const bool open = !m_screen->closed();
    // A finished update closes the import; the update button is then disabled, so the rows are not
    // offered for writing again.
    return {button("更新資料", open, [this] { m_screen->update(); }),
            button("結束瀏覽", true, nullptr)};
}

std::vector<forms::HeadlessList> EmailImportHeadless::lists() const {
    forms::HeadlessList list;
    list.name = "email_data";
    for (const EmailRow& r : m_screen->rows())
        list.rows.push_back(r.idno + " " + r.email + " " + r.cname + " " + r.ename);
    return {list};
}

std::string EmailImportHeadless::shown(const std::string& field) const {
    if (forms::captionKey(field) != forms::captionKey(kCount)) return {};
    return std::to_string(m_screen->count());
}

const xbase::Cursor* EmailImportHeadless::cursor(const std::string& name) const {
    return name == "email_data" ? &m_screen->emailData() : nullptr;
}

std::vector<forms::HeadlessField> SendEmailHeadless::fields() const {
    std::vector<forms::HeadlessField> out;
    for (const MailField& f : kMailFields)
        out.push_back({f.name, f.caption, "", f.multiLine, true, true});
    return out;
}

std::vector<HeadlessControl> SendEmailHeadless::controls() {
    // sendEnabled is read when the list is made, so a list fetched before an edit can be out of
    // date.
    return {button("附加檔案選擇", true, [this] { m_screen->chooseAttachment(); }),
            button("傳送郵件", m_screen->sendEnabled(), [this] { m_screen->send(); }),
            button("離　　開", true, nullptr)};
}

std::vector<forms::HeadlessList> SendEmailHeadless::lists() const {
    forms::HeadlessList list;
    list.name = "email_data";
    for (const Recipient& r : m_screen->list())
        list.rows.push_back(r.indx + " " + r.name + " " + r.email);
    return {list};
}

std::string SendEmailHeadless::shown(const std::string& field) const {
    std::optional<SendEmail::Field> f = mailField(field);
    return f ? m_screen->value(*f) : std::string();
}

void SendEmailHeadless::edit(const std::string& field, const std::string& big5) {
    if (std::optional<SendEmail::Field> f = mailField(field)) m_screen->setValue(*f, big5);
}

// Passes the leaving on to the mailing screen; the answer is true for known and unknown names
// alike.
bool SendEmailHeadless::leave(const std::string& field) {
    if (std::optional<SendEmail::Field> f = mailField(field)) m_screen->leave(*f);
    return true;
}

}  // namespace go::mailing
