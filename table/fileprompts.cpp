// The questions and messages of the table-file readers and writer, through the interaction seam.
#include "fileprompts.h"

#include "interaction.h"

#include <QMessageBox>

void tellFileProblem(const QString &text)
{
    MessageBoxRequest request;
    request.text = text;
    interaction().messageBox(request);
}

int askOldFormatChoice(lomSettings *)
{
    MessageBoxRequest request;
    request.title = QStringLiteral("Dateiformat");
    request.text = QStringLiteral("Die erste Zeile enthält ';'. Ist die Datei im alten Format "
                                  "(Felder durch ';' getrennt)?");
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::No;
    switch (interaction().messageBox(request)) {
    case QMessageBox::Yes: return 0;
    case QMessageBox::No: return 1;
    default: return -1;
    }
}
