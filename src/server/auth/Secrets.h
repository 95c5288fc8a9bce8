#pragma once

#include <string>
#include <string_view>

namespace server {

// Random identities and secrets from OpenSSL's generator, and the one-way hash under which
// access keys are stored. Nothing here logs its values.
class Secrets {
public:
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx": a random (version 4) UUID.
    static std::string NewUserId();
    // Ten decimal digits, not starting with 0: short enough to read out; not a secret.
    static std::string NewSimpleId();
    // 256 random bits as 64 lowercase hex digits.
    static std::string NewAccessKey();
    // Twelve characters from an alphabet without look-alikes (no 0/O, 1/I/L): about 59 random bits.
    static std::string NewTransferCode();
    // What a player typed, in the form codes are stored: upper case, spaces and dashes removed.
    static std::string NormaliseTransferCode(std::string_view typed);
    // SHA-256 of the key, 64 lowercase hex digits.
    static std::string HashAccessKey(std::string_view accessKey);
    // SHA-256 of any text, 64 lowercase hex digits.
    static std::string Sha256Hex(std::string_view text);
    // Compares without an early exit, so timing does not reveal how much matched.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace server
