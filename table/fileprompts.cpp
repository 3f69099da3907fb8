// The questions and messages of the table-file readers and writer, asked through the interaction seam.
#include "fileprompts.h"

#include "interaction.h"
#include "lomsettings.h"
#include "messages.h"
#include "safefile.h"
#include "sharedconstants_base.h"
#include "textcatalogue.h"

#include <cerrno>

void tellFileProblem(const QString &text)
{
    showMessage(text, QString());
}

QString saveOutOfMemoryMessage(const QString &path)
{
    return notWrittenMessage(path, fileErrorReason(ENOMEM))
           + QStringLiteral("\nEine Datei dieses Namens ist geblieben, wie sie war. Die Tabelle ist unverändert.");
}

int askOldFormatChoice(lomSettings *settings, bool currentLikely)
{
    ChoiceRequest request;
    // The preset is what OK takes: a file this program wrote, whose last header cell happens
    // to hold a ';', must not be split at its semicolons by a hasty OK.
    if (settings)
        request.descriptor = settings->lookupText(TextDialog, OldFormDialogKeys,
                                                  currentLikely ? QStringLiteral("<setRadio 1>")
                                                                : QStringLiteral("<setRadio 0>"));
    const ChoiceResult answers = interaction().choose(request, settings);
    if (answers.resultFlag != ChoiceOk)
        return -1;
    return answers.radioIndex == 0 || answers.radioIndex == 1 ? answers.radioIndex : -1;
}

QString askReferenceFile(const QString &folder)
{
    FileDialogRequest dialog;
    dialog.mode = FileDialogRequest::OpenFile;
    dialog.caption = QStringLiteral("Referenz öffnen");
    dialog.directory = folder;
    dialog.filter = SharedConstants::FileFilterTables;
    return interaction().chooseFiles(dialog).value(0);
}
