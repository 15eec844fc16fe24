/*
 * Runs one report: it gets a setup choice (from the output seam's setup hook or from SetupDialog),
 * records the pages into a fresh Document by emitting OnPrint with a PageWriter, and sends that
 * document to a printer, a PDF file or the preview. Each output-seam hook that is set replaces the
 * matching dialog or output. The accepted choice is kept in m_setup and proposed again on the next
 * Execute(). A real printer is made before the pages are recorded, so its paper can set the page
 * size.
 */
#include "platform/report/ReportSystem.h"

#include "platform/data/Error.h"
#include "platform/report/OutputSeam.h"
#include "platform/report/PageWriter.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/PrinterOutput.h"
#include "platform/report/ReadingNotice.h"
#include "platform/report/SetupDialog.h"
#include "platform/ui/Msg.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace report {

namespace {

// An empty printer name means the system's default printer. Returns null when that printer does
// not exist or the QPrinter made for it is not valid; otherwise the choice and title are applied
// to it.
std::unique_ptr<QPrinter> makePrinter(const SetupChoice& choice, const QString& title)
{
    const QPrinterInfo info =
        choice.printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(choice.printerName);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return nullptr;
    applySetup(*printer, choice, title);
    return printer;
}

}  // namespace

ReportSystem::ReportSystem(QObject* parent) : QObject(parent) {}

QWidget* ReportSystem::dialogParent() const
{
    if (auto* w = qobject_cast<QWidget*>(parent()))
        return w->window();
    return QApplication::activeWindow();
}

void ReportSystem::warn(const QString& text) const
{
    if (outputSeam().warning)
        outputSeam().warning(text);
    else
        ui::Msg::warning(text, QStringLiteral("警告"));
}

// Returns false when the setup is cancelled, when no printer can be made, or when the chosen
// output fails.
bool ReportSystem::Execute()
{
    const OutputSeam& seam = outputSeam();
    const SetupChoice choice = seam.setup ? seam.setup(m_setup) : SetupDialog::ask(m_setup, dialogParent());
    if (choice.cancelled())
        return false;
    // Only an accepted choice replaces the stored one; a cancel leaves the last proposal as it
    // was.
    m_setup = choice;

    m_last = Document{};
    m_last.title = m_title;
    // The printer's paper decides the page size; everything else draws on A4.
    std::unique_ptr<QPrinter> printer;
    // When the seam supplies the printer, no real printer is made, and the document keeps its
    // default page size.
    if (choice.destination == SetupChoice::Printer && !seam.printer) {
        printer = makePrinter(choice, m_title);
        if (!printer) {
            warn(QStringLiteral("没有可用的打印机。"));
            return false;
        }
        m_last.pageSize = printerPaperInches(*printer);
    }

    {
        // The braces end the notice and the writer before m_last is sent to any output.
        ReadingNotice notice(dialogParent());
        PageWriter writer(m_last);
        emit OnPrint(writer);
    }

    switch (choice.destination) {
    case SetupChoice::Printer:
        return toPrinter(m_last, choice, printer.get());
    case SetupChoice::PdfFile:
        return toPdf(m_last, choice);
    case SetupChoice::Preview:
        return toPreview(m_last, choice);
    case SetupChoice::Cancel:
        break;
    }
    return false;
}

// Reuses the printer Execute already made. When none is passed, as from the preview, one is made
// here from the choice.
bool ReportSystem::toPrinter(const Document& doc, const SetupChoice& choice, QPrinter* ready)
{
    if (outputSeam().printer)
        return outputSeam().printer(doc, choice);
    std::unique_ptr<QPrinter> own;
    QPrinter* printer = ready;
    if (!printer) {
        own = makePrinter(choice, m_title);
        printer = own.get();
    }
    if (!printer) {
        warn(QStringLiteral("没有可用的打印机。"));
        return false;
    }
    if (!printDocument(doc, *printer)) {
        warn(QStringLiteral("打印机无法打印。"));
        return false;
    }
    return true;
}

// writePdf can fail in two ways. A thrown data::Error shows its own message; a false return shows
// the general warning naming the path.
bool ReportSystem::toPdf(const Document& doc, const SetupChoice& choice)
{
    try {
        if (writePdf(doc, choice.pdfPath))
            return true;
    } catch (const data::Error& e) {
        warn(e.message());
        return false;
    }
    warn(QStringLiteral("无法写入 PDF 文件：%1").arg(choice.pdfPath));
    return false;
}

// Returns true when the preview closes without a print request. A request goes to toPrinter with
// no ready printer, so one is made at that point.
bool ReportSystem::toPreview(const Document& doc, const SetupChoice& choice)
{
    const OutputSeam& seam = outputSeam();
    bool print = false;
    if (seam.preview) {
        print = seam.preview(doc);
    } else {
        // A seam printer counts as a printer, even when the system lists none.
        const bool canPrint = bool(seam.printer) || !QPrinterInfo::availablePrinterNames().isEmpty();
        PreviewDialog dlg(doc, canPrint, dialogParent());
        dlg.exec();
        print = dlg.printRequested();
    }
    return !print || toPrinter(doc, choice);
}

}  // namespace report
