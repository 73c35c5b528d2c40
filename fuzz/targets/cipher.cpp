// The password cipher's envelope, as the enciphered description, project file, search index and
// question banks are read: damaged or foreign envelopes are refused, never read as garbage.

#include "framework/plugins/PasswordCipher.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

FUZZ_TARGET(cipher) {
    const std::string_view password = fuzz::kFuzzPassword;
    fuzz::withBoundedAllocations(input.size(), [&] {
        const fw::CipherResult plain = fw::DecryptEnvelope(input, password);
        FUZZ_CHECK(plain.ok != !plain.error.empty());
        if (plain.ok)
            FUZZ_CHECK(plain.data.size() <= input.size());
    });
    // Any bytes come back from their envelope, and only with the same password and offset.
    const fw::CipherResult sealed = fw::EncryptToEnvelope(input, password, 3);
    FUZZ_CHECK(sealed.ok);
    const fw::CipherResult opened = fw::DecryptEnvelope(sealed.data, password, 3);
    FUZZ_CHECK(opened.ok && opened.data == input);
    FUZZ_CHECK(!fw::DecryptEnvelope(sealed.data, password, 4).ok);
    FUZZ_CHECK(!fw::DecryptEnvelope(sealed.data, "quillandlatch", 3).ok);
}
