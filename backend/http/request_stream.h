#pragma once

#include <httplib.h>

#include <string_view>

namespace backend {

class TlsConnection;

// The stream httplib serves one request on: the request's bytes, read whole beforehand, and the
// connection's answer queue, which the answer goes into without waiting for the client; the
// server sends it from there.
class RequestStream : public httplib::Stream
{
public:
    explicit RequestStream(TlsConnection &connection);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char *ptr, size_t size) override;
    ssize_t write(const char *ptr, size_t size) override;
    void get_remote_ip_and_port(std::string &ip, int &port) const override;
    void get_local_ip_and_port(std::string &ip, int &port) const override;
    socket_t socket() const override;

private:
    TlsConnection &connection_;
    std::string_view request_;
};

}  // namespace backend
