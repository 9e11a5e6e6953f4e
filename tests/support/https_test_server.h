#pragma once
// A real HTTPS server on 127.0.0.1 for the network tests, with certificates made at run time: a test
// certificate authority, whose PEM file the client is told to trust, signs the server's certificate
// for the address 127.0.0.1. A second authority makes servers that the client does not trust.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace test {

struct X509Deleter {
  void operator()(X509* x) const { X509_free(x); }
};
struct PkeyDeleter {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

struct KeyAndCert {
  PkeyPtr key;
  X509Ptr cert;
};

namespace detail {

inline void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("certificate extension refused");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

/// A certificate for `subject`, signed by `issuer` (itself when null).
inline KeyAndCert MakeCert(const char* subject, const KeyAndCert* issuer, bool isCa) {
  static std::atomic<long> serial{1};
  KeyAndCert kc{PkeyPtr(EVP_EC_gen("P-256")), X509Ptr(X509_new())};
  if (!kc.key || !kc.cert) throw std::runtime_error("could not make a test key");
  X509* x = kc.cert.get();
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), serial++);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, kc.key.get());
  X509_NAME_add_entry_by_txt(X509_get_subject_name(x), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(subject), -1, -1, 0);
  X509* signer = issuer ? issuer->cert.get() : x;
  X509_set_issuer_name(x, X509_get_subject_name(signer));
  AddExt(x, signer, NID_subject_key_identifier, "hash");
  if (isCa) {
    AddExt(x, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(x, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExt(x, signer, NID_authority_key_identifier, "keyid:always");
    AddExt(x, signer, NID_basic_constraints, "critical,CA:FALSE");
    AddExt(x, signer, NID_key_usage, "critical,digitalSignature");
    AddExt(x, signer, NID_ext_key_usage, "serverAuth");
    AddExt(x, signer, NID_subject_alt_name, "IP:127.0.0.1");
  }
  if (!X509_sign(x, issuer ? issuer->key.get() : kc.key.get(), EVP_sha256()))
    throw std::runtime_error("could not sign a test certificate");
  return kc;
}

}  // namespace detail

/// A certificate authority for tests; `caFile` is its certificate as PEM, removed with it.
class TestCa {
 public:
  explicit TestCa(const std::string& name) : ca_(detail::MakeCert(name.c_str(), nullptr, true)) {
    static std::atomic<int> counter{0};
    caFile_ = (std::filesystem::temp_directory_path() /
               ("lh_test_ca_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".pem"))
                  .string();
    BIO* bio = BIO_new_file(caFile_.c_str(), "w");
    if (!bio || !PEM_write_bio_X509(bio, ca_.cert.get())) throw std::runtime_error("could not write " + caFile_);
    BIO_free(bio);
  }
  ~TestCa() {
    std::error_code ec;
    std::filesystem::remove(caFile_, ec);
  }
  TestCa(const TestCa&) = delete;
  TestCa& operator=(const TestCa&) = delete;

  const std::string& caFile() const { return caFile_; }
  /// A server certificate for 127.0.0.1 signed by this authority.
  KeyAndCert Issue() const { return detail::MakeCert("127.0.0.1", &ca_, false); }

 private:
  KeyAndCert ca_;
  std::string caFile_;
};

/// An httplib server (HTTPS with a certificate of `ca`, or plain HTTP) on a free port of 127.0.0.1,
/// answering on its own thread. Handlers go in before Start().
class TestServer {
 public:
  explicit TestServer(const TestCa& ca) {
    KeyAndCert leaf = ca.Issue();
    server_ = std::make_unique<httplib::SSLServer>(leaf.cert.get(), leaf.key.get());  // takes its own references
    https_ = true;
  }
  /// Plain HTTP.
  TestServer() : server_(std::make_unique<httplib::Server>()) {}
  ~TestServer() { Stop(); }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  httplib::Server& http() { return *server_; }

  void Start() {
    // A client that hangs up must not end the test process, and 127.0.0.1 is never reached through a proxy.
    std::signal(SIGPIPE, SIG_IGN);
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
    server_->set_keep_alive_max_count(1);  // each request its own connection: stopping never waits on one
    server_->set_read_timeout(1, 0);
    server_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++hits_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no free port for the test server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    stopping_ = true;
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }
  /// True once Stop began: long handlers return.
  bool stopping() const { return stopping_; }

  int port() const { return port_; }
  std::string url() const { return std::string(https_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_); }
  /// Requests received so far.
  int hits() const { return hits_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool https_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> hits_{0};
};

/// Sends one byte a second until the client goes or the server stops.
inline void Drip(TestServer& server, httplib::Response& res) {
  res.set_chunked_content_provider("application/json", [&server](std::size_t, httplib::DataSink& sink) {
    while (!server.stopping()) {
      if (!sink.write("{", 1)) return false;
      for (int i = 0; i < 100 && !server.stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  });
}

}  // namespace test
