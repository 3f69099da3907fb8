// The questions and messages of the table-file readers and writer: message boxes and the choice dialog.
#include "fileprompts.h"

#include "interaction.h"
#include "lomchoice.h"
#include "lomsettings.h"
#include "messages.h"
#include "sharedconstants_base.h"
#include "textcatalogue.h"

#include <memory>

void tellFileProblem(const QString &text)
{
    showMessage(text, QString());
}

int askOldFormatChoice(lomSettings *settings)
{
    ChoiceRequest request;
    if (settings)
        request.descriptor = settings->lookupText(TextDialog, OldFormDialogKeys);
    const std::unique_ptr<lomChoice> dialog(openChoice(request, settings, nullptr, nullptr, nullptr, nullptr, true));
    if (!dialog || dialog->resultFlag != 0)
        return -1;
    return dialog->radioIndex == 0 || dialog->radioIndex == 1 ? dialog->radioIndex : -1;
}

QString askReferenceFile()
{
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::OpenFile;
    dialog.caption = QStringLiteral("Referenz öffnen");
    dialog.filter = SharedConstants::FileFilterTables;
    return interaction().chooseFiles(dialog).value(0);
}
