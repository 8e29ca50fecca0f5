#pragma once
// Window messages from engine code. Engines do not know the windows; they hand a message for every
// form of the program to this hook, which the window layer connects to its broadcast when the
// program starts. Unconnected (headless use, tests), a message goes nowhere.
#include <cstdint>
#include <functional>
#include <utility>

namespace qv {

using FormMessageSender = std::function<void(int Message, std::int32_t WParam, std::intptr_t LParam)>;

inline FormMessageSender& FormMessageHook()
{
    static FormMessageSender sender;
    return sender;
}

inline void SetFormMessageSender(FormMessageSender Sender)
{
    FormMessageHook() = std::move(Sender);
}

// Sends the message to every form, through the connected hook.
inline void SendToAllForms(int Message, std::int32_t WParam, std::intptr_t LParam)
{
    if (FormMessageHook()) FormMessageHook()(Message, WParam, LParam);
}

} // namespace qv
