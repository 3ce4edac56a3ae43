#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The paste of a code into the four code cells (a long press): the clipboard's text is taken
// only when it is 4 characters that read as a number, after the user agreed in the dialog
// "Coller le code"; any other text gives the toast "Le texte copié n'est pas valide".
class VerificationCodePaste : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    static inline const QString dialogUrl = QStringLiteral("qrc:/Kavro/Core/ui/widgets/form_fields/PasteCodeDialog.qml");
    using QObject::QObject;

    // Reads the clipboard; an empty clipboard, or one without text, does nothing.
    Q_INVOKABLE void requestPaste();

signals:
    // The user chose "Coller": the host puts the code into its field.
    void pasted(const QString &code);

private:
    QCoro::Task<void> askToPaste(QString code);
};
