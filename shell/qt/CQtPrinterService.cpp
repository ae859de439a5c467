#include "shell/qt/CQtPrinterService.h"

#include "platform/Services.h"
#include "platform/Sjis.h"
#include "shell/qt/CPrinterDC.h"

#include <QPageSize>
#include <QPrinterInfo>

namespace {

// JIS B5 as the printer itself describes it (its driver may round the size to whole points), so
// the page Qt lays out is the page the spooler prints on.
QPageSize JisB5For(const QPrinterInfo& info)
{
    for (const QPageSize& size : info.supportedPageSizes()) {
        if (size.id() == QPageSize::JisB5)
            return size;
    }
    return QPageSize(QPageSize::JisB5);
}

} // namespace

void CQtPrinterService::Configure(QPrinter& printer, const QPrinterInfo& info)
{
    printer.setResolution(360);
    printer.setPageSize(JisB5For(info));
    printer.setColorMode(QPrinter::GrayScale);
    printer.setDocName(QString::fromUtf8("カナリエ"));
    printer.setFullPage(false);
}

CDC* CQtPrinterService::OpenDefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a native printer Qt would quietly print to a PDF file that has no name.
    std::unique_ptr<QPrinter> printer;
    if (!info.isNull())
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer || printer->outputFormat() != QPrinter::NativeFormat || !printer->isValid()) {
        ShowMessage(ToSjis("プリンタが見つかりません。印刷できません。"));
        return nullptr;
    }
    Configure(*printer, info);
    return new CPrinterDC(std::move(printer));
}
