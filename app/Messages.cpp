/*
 * Msg passes each message to the installed service. With none, it logs the title and text and
 * answers Yes when the low bits are 4, else Ok, so flags 33 answers Ok.
 */
#include "app/Messages.h"

#include "app/Seams.h"
#include <QDebug>

namespace {
MessageService *g_service = nullptr;
}

void SetMessageService(MessageService *service)
{
    g_service = service;
}

Answer Msg(const QString &text, int flags, const QString &title)
{
    if (g_service)
        return g_service->show(text, flags, title);
    qInfo().noquote() << "message:" << title << text;
    const int buttons = flags & 0x0F;
    return buttons == 4 ? Answer::Yes : Answer::Ok;
}
