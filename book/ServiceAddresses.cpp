/*
 * Tells whether a text holds the video site's address, directly followed by a given piece, under
 * either web scheme.
 */
#include "book/ServiceAddresses.h"

#include "framework/text/Strings.h"

namespace book {

bool namesVideoSite(std::string_view text, std::string_view after) {
    std::string_view host = VideoSiteAddress;
    if (const std::size_t scheme = host.find("://"); scheme != std::string_view::npos)
        host.remove_prefix(scheme + 3);
    // Without a host, the search would be for the bare scheme plus `after`.
    if (host.empty())
        return false;
    for (const char* scheme : {"http://", "https://"}) {
        if (fw::InStr(text, std::string(scheme) + std::string(host) + std::string(after)) > 0)
            return true;
    }
    return false;
}

} // namespace book
