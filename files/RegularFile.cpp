/*
 * Turns a path's status into success or a badFile outcome whose text starts with the path.
 */
#include "files/RegularFile.h"

#include <system_error>

namespace calyra {

Outcome checkRegularFile(const std::filesystem::path& file)
{
    std::error_code error;
    // Links are followed, so a link to a regular file passes as one.
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    const std::string name = file.string();
    if (error || status.type() == std::filesystem::file_type::not_found)
        return Outcome::failure(Status::badFile, name + ": " + (error ? error.message() : "no such file"));
    if (status.type() != std::filesystem::file_type::regular)
        return Outcome::failure(Status::badFile, name + ": not a regular file");
    return Outcome::success();
}

} // namespace calyra
