#include "app/PrintPreview.h"

#include "app/Prompter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void ShowPrintPreview(Prompter& prompter, QWidget* parent, const QString& title,
                      const std::function<void(QPrinter&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName("PrintPreview");
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* target) {
        paint(*target);
    });
    prompter.Exec(dialog);
}
