#pragma once
// Message boxes on screen: the icon and buttons that the flag word asks
// for, with the standard buttons in the user's language.

#include "core/base/Messages.h"

class MessageBoxService : public MessageService {
public:
    Answer show(const QString &text, Box flags, const QString &title) override;
};
