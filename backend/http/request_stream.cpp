/*
 * Serves httplib one request that was read whole beforehand: read hands out the connection's
 * requestBytes, held as a view taken at construction, and write appends to the connection's answer
 * queue instead of the socket. Once the connection is dropped, both return -1 and is_writable is
 * false.
 */
#include "backend/http/request_stream.h"

#include "backend/http/tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace backend {
namespace {

void addressOf(const sockaddr_storage &address, std::string &ip, int &port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto &in = reinterpret_cast<const sockaddr_in &>(address);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    // For a family other than IPv4 or IPv6, ip becomes empty and port keeps what it held.
    ip = text;
}

}  // namespace

RequestStream::RequestStream(TlsConnection &connection) : connection_(connection), request_(connection.requestBytes())
{
}

bool RequestStream::is_readable() const
{
    return !request_.empty();
}

bool RequestStream::is_writable() const
{
    return !connection_.isDropped();
}

ssize_t RequestStream::read(char *ptr, size_t size)
{
    if (connection_.isDropped())
        return -1;
    // Each read moves the view forward; once it is empty, reads return 0 and is_readable is false.
    size = std::min(size, request_.size());
    std::copy_n(request_.data(), size, ptr);
    request_.remove_prefix(size);
    return ssize_t(size);
}

ssize_t RequestStream::write(const char *ptr, size_t size)
{
    if (connection_.isDropped())
        return -1;
    connection_.answer().append(ptr, size);
    return ssize_t(size);
}

void RequestStream::get_remote_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // When getpeername fails, ip and port keep what the caller passed in.
    if (getpeername(connection_.socket(), reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string &ip, int &port) const
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(connection_.socket(), reinterpret_cast<sockaddr *>(&address), &length) == 0)
        addressOf(address, ip, port);
}

socket_t RequestStream::socket() const
{
    return connection_.socket();
}

}  // namespace backend
