// The error that the platform's file services throw: a file or folder that cannot be read, written
// or created, or a program name that would leave the program folder.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class FileError : public std::runtime_error
{
public:
    explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
