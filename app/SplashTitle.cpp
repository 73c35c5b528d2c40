/*
 * Steps the type size down through bands of title length, upper bounds included: 12 characters
 * give 32, 13 give 22.
 */
#include "app/SplashTitle.h"

namespace app {

int splashTitleTextSize(int titleLength) {
    if (titleLength <= 12)
        return 32;
    if (titleLength <= 24)
        return 22;
    if (titleLength <= 32)
        return 20;
    if (titleLength <= 48)
        return 14;
    return 8;
}

std::string splashTitleText(const std::string& titleID, const std::string& bookTitle) {
    return bookTitle.empty() ? titleID : bookTitle;
}

} // namespace app
