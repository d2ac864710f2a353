#pragma once
// Printers of the member prints that write files instead of showing the preview: each print to a
// PDF file, or each print's pages as pictures. For the screenshots, a scripted run and the
// tests; the layouts and their data are exactly those of a print from the screens.

#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "members/member_printing.h"
#include "platform/report_writer/report_writer.h"

namespace go::members {

// The file name a print of `layout` gets when `earlier` prints of it went before: NAME, then
// NAME_2, NAME_3 ...
std::string printFileStem(const std::string& layout, int earlier);

// Writes each print of layouts found in `dataDir` to `folder`/NAME.pdf (NAME_2.pdf for the
// second print of one layout, and so on).
class PdfFilePrinter final : public MemberPrinter {
public:
    struct Written {
        std::string layout;
        std::string path;
        report::PrintResult result;  // the texts cut to fit, among others
    };

    PdfFilePrinter(std::string dataDir, std::string folder, const data::Clock* clock = nullptr)
        : m_dir(std::move(dataDir)), m_folder(std::move(folder)), m_clock(clock) {}
    Status print(const PrintRequest& request) override;
    const std::vector<Written>& written() const { return m_written; }

private:
    std::string m_dir, m_folder;
    const data::Clock* m_clock;
    std::vector<Written> m_written;
};

// Hands the pages of each print, painted as on paper at `pxPerMm`, to `take` with the print's
// file stem (printFileStem).
class PageImagePrinter final : public MemberPrinter {
public:
    using Take = std::function<void(const std::string& stem, const std::vector<QImage>& pages)>;
    PageImagePrinter(std::string dataDir, double pxPerMm, Take take,
                     const data::Clock* clock = nullptr)
        : m_dir(std::move(dataDir)), m_pxPerMm(pxPerMm), m_take(std::move(take)), m_clock(clock) {}
    Status print(const PrintRequest& request) override;

private:
    std::string m_dir;
    double m_pxPerMm;
    Take m_take;
    const data::Clock* m_clock;
    std::map<std::string, int> m_printed;
};

}  // namespace go::members
