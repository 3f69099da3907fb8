// The questions and messages of the table-file readers and writer, asked through the interaction seam.
#include "fileprompts.h"

#include "interaction.h"
#include "lomsettings.h"
#include "messages.h"
#include "textcatalogue.h"

void tellFileProblem(const QString &text)
{
    showMessage(text, QString());
}

int askOldFormatChoice(lomSettings *settings)
{
    ChoiceRequest request;
    if (settings)
        request.descriptor = settings->lookupText(TextDialog, OldFormDialogKeys);
    const ChoiceResult answers = interaction().choose(request, settings);
    if (answers.resultFlag != 0)
        return -1;
    return answers.radioIndex == 0 || answers.radioIndex == 1 ? answers.radioIndex : -1;
}
