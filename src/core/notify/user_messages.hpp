#pragma once
// Messages from engine code to the user. Engines do not show windows; they hand the text of a message
// box to this hook, which the window layer connects to its message box when the program starts.
// Unconnected (headless use), a message goes to the standard error stream.
#include <functional>
#include <iostream>
#include <string>
#include <utility>

namespace qv {

using UserMessageSink = std::function<void(const std::string& Text)>;

inline UserMessageSink& UserMessageHook()
{
    static UserMessageSink sink;
    return sink;
}

// Connects the sink (an empty one disconnects) and gives back the one connected before.
inline UserMessageSink SetUserMessageSink(UserMessageSink Sink)
{
    UserMessageSink previous = std::move(UserMessageHook());
    UserMessageHook() = std::move(Sink);
    return previous;
}

// Shows the text as a message with an OK button.
inline void ShowUserMessage(const std::string& Text)
{
    if (UserMessageHook())
        UserMessageHook()(Text);
    else
        std::cerr << "quorvane: " << Text << '\n';
}

} // namespace qv
