#pragma once
// Every message box of the program goes through here: a text, the flag word
// that picks icon and buttons, and a title (or none). The window that shows
// them is installed by the program (app/Seams.h).
//
// Flag words: 0 OK; 16 stop, OK; 33 question, OK/Cancel; 36 question,
// Yes/No; 48 exclamation, OK; 52 exclamation, Yes/No; 64 information, OK;
// 68 information, Yes/No.

#include <QString>

enum class Answer { Ok, Cancel, Yes, No };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(const QString &text, int flags, const QString &title) = 0;
};

// Shows a message and returns the button pressed. With no service
// installed the message goes to the log and the answer is the default
// button (OK, or Yes for a question).
Answer Msg(const QString &text, int flags = 0, const QString &title = {});
