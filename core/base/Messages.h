#pragma once
// Every message box of the program goes through here: a text, the flag word
// that picks icon and buttons, and a title (or none). The window that shows
// them is installed by the program (SetMessageService, below).

#include <QString>

// The flag word of a message: which icon (high nibble) and which buttons
// (low nibble) it shows. One name for each word the program uses.
enum class Box {
    Plain = 0,
    Error = 16,
    QuestionOkCancel = 33,
    QuestionYesNoCancel = 35,
    QuestionYesNo = 36,
    Warning = 48,
    WarningYesNo = 52,
    Information = 64,
    InformationYesNo = 68,
};

enum class BoxIcon { None = 0, Stop = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class BoxButtons { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4 };

constexpr BoxIcon IconOf(Box box)
{
    return BoxIcon(int(box) & 0xF0);
}

constexpr BoxButtons ButtonsOf(Box box)
{
    return BoxButtons(int(box) & 0x0F);
}

enum class Answer { Ok, Cancel, Yes, No };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer show(const QString &text, Box flags, const QString &title) = 0;
};

// Shows a message and returns the button pressed. With no service
// installed the message goes to the log and the answer is the default
// button (OK, or Yes for a question that offers it).
Answer Msg(const QString &text, Box flags = Box::Plain, const QString &title = {});

// Message boxes (Msg). Default: none, the text goes to the log and the
// default button answers. The program installs the real boxes; a test
// installs scripted answers. The caller keeps ownership.
void SetMessageService(MessageService *service);
