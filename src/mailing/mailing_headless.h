#pragma once
// The e-mail import and the mailing screen as a script drives them.

#include <memory>

#include "forms/headless_screen.h"
#include "mailing/email_import.h"
#include "mailing/send_email.h"

namespace go::mailing {

// tr_email: the list email_data (rows "身分證號 Email 中文姓名 英文姓名"), the buttons "更新資料"
// and "結束瀏覽"; the count as the read-only field "欲更新筆數".
class EmailImportHeadless final : public forms::HeadlessScreen {
public:
    explicit EmailImportHeadless(std::shared_ptr<EmailImport> screen)
        : m_screen(std::move(screen)) {}

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string&, const std::string&) override {}
    bool leave(const std::string&) override { return true; }
    void pick(const std::string&, size_t) override {}
    std::string state() const override { return m_screen->closed() ? "closed" : "browse"; }
    std::string focus() const override { return {}; }
    bool editing() const override { return false; }
    const xbase::Cursor* cursor(const std::string& name) const override;

private:
    std::shared_ptr<EmailImport> m_screen;
};

// send_email: the fields subject, text and attachment, the buttons "附加檔案選擇", "傳送郵件" and
// "離　　開", and the list email_data of the addresses it sends to.
class SendEmailHeadless final : public forms::HeadlessScreen {
public:
    explicit SendEmailHeadless(std::shared_ptr<SendEmail> screen) : m_screen(std::move(screen)) {}

    std::vector<forms::HeadlessField> fields() const override;
    std::vector<forms::HeadlessControl> controls() override;
    std::vector<forms::HeadlessList> lists() const override;
    std::string shown(const std::string& field) const override;
    void edit(const std::string& field, const std::string& big5) override;
    bool leave(const std::string& field) override;
    void pick(const std::string&, size_t) override {}
    std::string state() const override { return "browse"; }
    std::string focus() const override { return {}; }
    bool editing() const override { return false; }

private:
    std::shared_ptr<SendEmail> m_screen;
};

}  // namespace go::mailing
