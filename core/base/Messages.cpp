/*
 * Hands every message to the installed service; without one, it logs the text and answers as the
 * default button would.
 */
#include "core/base/Messages.h"

#include <QDebug>

namespace {
MessageService *g_service = nullptr;
}

void SetMessageService(MessageService *service)
{
    g_service = service;
}

Answer Msg(const QString &text, Box flags, const QString &title)
{
    if (g_service)
        return g_service->show(text, flags, title);
    qInfo().noquote() << "message:" << title << text;
    // Only the low nibble counts. QuestionYesNo (36) gives YesNo, answered Yes; QuestionOkCancel
    // (33) gives OkCancel, answered Ok.
    const BoxButtons buttons = ButtonsOf(flags);
    return buttons == BoxButtons::YesNo || buttons == BoxButtons::YesNoCancel ? Answer::Yes : Answer::Ok;
}
