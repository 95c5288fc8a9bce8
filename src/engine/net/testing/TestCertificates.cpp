/*
 * Builds a throwaway certificate chain with OpenSSL and returns it as PEM text. Make() generates
 * two P-256 keys, creates a self-signed authority, then a server certificate signed with the
 * authority's key; both go through MakeCertificate, which fills in the fields, adds the extensions
 * and signs last. The authority must come first, because the server certificate takes its issuer
 * name and key identifier from it. Smart pointers free the OpenSSL objects on each return path,
 * and the authority's private key is dropped when Make() ends.
 */
#include "engine/net/testing/TestCertificates.h"

#include <fstream>
#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace engine {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertificatePtr = std::unique_ptr<X509, CertificateDeleter>;

base::Error Failure(const std::string& what) {
    return base::Error::Make(base::Error::Code::Unknown, "TestCertificates: " + what + " failed");
}

// `value` uses the syntax of OpenSSL's configuration files, such as "critical,CA:TRUE". The
// context supplies both certificates because "hash" is computed from the subject's key and "keyid"
// is read from the issuer.
bool AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_nconf_nid(nullptr, &context, nid, value);
    if (extension == nullptr) return false;
    // Position -1 appends. X509_add_ext stores a copy, so the extension is freed whether or not
    // adding it worked.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (itself when issuer is
// null). Extensions are (nid, value) pairs in order.
CertificatePtr MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer,
                               EVP_PKEY* issuerKey, long serial,
                               std::initializer_list<std::pair<int, const char*>> extensions) {
    CertificatePtr certificate(X509_new());
    if (!certificate) return nullptr;
    X509* x = certificate.get();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(x, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x), serial);
    // Valid from an hour ago, so a small clock difference does not make it "not yet valid", until
    // 30 * 24 * 3600 = 2,592,000 seconds from now, which is 30 days.
    X509_gmtime_adj(X509_getm_notBefore(x), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x), 30L * 24 * 3600);
    // Must be set before the extensions, since "hash" is taken from this key.
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    for (const auto& [nid, value] : extensions) {
        // A self-signed certificate stands in as its own issuer.
        if (!AddExtension(x, issuer != nullptr ? issuer : x, nid, value)) return nullptr;
    }
    // The signature covers all the fields above, so nothing may be changed after this. X509_sign
    // returns the signature's size, and 0 on failure.
    if (X509_sign(x, issuerKey, EVP_sha256()) == 0) return nullptr;
    return certificate;
}

std::string BioText(BIO* bio) {
    char* data = nullptr;
    // `data` points into the BIO's own memory, so the text is copied out while the caller still
    // holds the BIO.
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string CertificatePem(X509* certificate) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), certificate);
    return BioText(bio.get());
}

std::string KeyPem(EVP_PKEY* key) {
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and can be loaded without a
    // passphrase.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioText(bio.get());
}

}  // namespace

base::Result<TestCertificates> TestCertificates::Make(const std::string& authorityName) {
    KeyPtr authorityKey(EVP_EC_gen("P-256"));
    KeyPtr serverKey(EVP_EC_gen("P-256"));
    if (!authorityKey || !serverKey) return Failure("key generation");

    // A null issuer together with its own key makes this certificate self-signed.
    CertificatePtr authority =
        MakeCertificate(authorityKey.get(), authorityName.c_str(), nullptr, authorityKey.get(), 1,
                        {{NID_basic_constraints, "critical,CA:TRUE"},
                         {NID_key_usage, "critical,keyCertSign,cRLSign"},
                         {NID_subject_key_identifier, "hash"}});
    if (!authority) return Failure("authority certificate");

    // The subject alternative names matter most: clients match the address they connect to against
    // them, and the peer's origin uses 127.0.0.1.
    CertificatePtr server =
        MakeCertificate(serverKey.get(), "127.0.0.1", authority.get(), authorityKey.get(), 2,
                        {{NID_basic_constraints, "critical,CA:FALSE"},
                         {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                         {NID_ext_key_usage, "serverAuth"},
                         {NID_subject_key_identifier, "hash"},
                         {NID_authority_key_identifier, "keyid:always"},
                         {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}});
    if (!server) return Failure("server certificate");

    TestCertificates certificates;
    certificates.caPem = CertificatePem(authority.get());
    certificates.serverCertificatePem = CertificatePem(server.get());
    certificates.serverKeyPem = KeyPem(serverKey.get());
    return certificates;
}

base::Status TestCertificates::WriteCaFile(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << caPem;
    // Closed before the check, so an error that only shows when the buffer is flushed is reported
    // too.
    file.close();
    if (!file) return base::Error::Make(base::Error::Code::IoError, "cannot write CA file " + path);
    return base::Ok();
}

}  // namespace engine
