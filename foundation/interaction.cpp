// The seam's switch to the installed interaction, and the stand-in while none is installed.
#include "interaction.h"

#include <QtGlobal>

namespace {

// Stands in while no interaction is installed (a tool or test that forgot its seam): there is
// nobody to answer, so a question stops the program with its text instead of being passed
// off as cancelled.
class NobodyToAsk : public Interaction {
public:
    int messageBox(const MessageBoxRequest &request) override
    {
        refuse("message box", request.text);
        return 0;
    }
    bool inputText(const TextInputRequest &request, QString &) override
    {
        refuse("text input", request.label);
        return false;
    }
    QStringList chooseFiles(const FileDialogRequest &request) override
    {
        refuse("file dialog", request.caption);
        return {};
    }
    QColor chooseColor(const QColor &, const QString &title, QWidget *) override
    {
        refuse("colour dialog", title);
        return {};
    }
    bool chooseFont(QFont &, const QString &title, QWidget *) override
    {
        refuse("font dialog", title);
        return false;
    }
    bool openDocument(const QString &path) override
    {
        refuse("document", path);
        return false;
    }
    int execDialog(QDialog &, const QString &name) override
    {
        refuse("dialog", name);
        return 0;
    }
    void setBusy(bool busy) override { depth = busy ? depth + 1 : qMax(0, depth - 1); }
    bool isBusy() override { return depth > 0; }
    Qt::KeyboardModifiers keyboardModifiers() override { return Qt::NoModifier; }

protected:
    ChoiceResult runChoice(const ChoiceRequest &request, lomSettings *, QWidget *) override
    {
        refuse("choice", request.descriptor);
        return {};
    }

private:
    static void refuse(const char *what, const QString &text)
    {
        qFatal("No interaction installed to answer the %s \"%s\"", what, qUtf8Printable(text));
    }

    int depth = 0;
};

Interaction *installed = nullptr;

}   // namespace

bool Interaction::openDocument(const QString &)
{
    return false;
}

std::unique_ptr<ProgressWindow> Interaction::openProgress(const QString &, int, QWidget *)
{
    return nullptr;
}

ChoiceResult Interaction::choose(const ChoiceRequest &request, lomSettings *settings,
                                 QWidget *parent)
{
    if (request.descriptor.isEmpty())
        return ChoiceResult();
    return runChoice(request, settings, parent);
}

Interaction &interaction()
{
    if (installed)
        return *installed;
    static NobodyToAsk nobody;
    return nobody;
}

void setInteraction(Interaction *seam)
{
    installed = seam;
}

BusyCursor::BusyCursor()
{
    interaction().setBusy(true);
}

BusyCursor::~BusyCursor()
{
    interaction().setBusy(false);
}
