/*
 * Tests the named link results one by one; a value matching none of them counts as a transport
 * failure.
 */
#include "flows/LinkStatus.h"

#include "device/LinkResult.h"

namespace calyra {

Status statusOfLinkResult(int linkResult)
{
    if (linkResult == linkSuccess)
        return Status::ok;
    if (linkResult == linkSaveFailed)
        return Status::fileWriteFailed;
    return linkResult == linkDataError ? Status::dataError : Status::transportFailure;
}

} // namespace calyra
