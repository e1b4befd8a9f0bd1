/*
 * Plays the server's side of a TDS log-in with plain sockets. Serve runs on its own thread,
 * accepts connections and gives each a thread running Talk, which reads whole messages and answers
 * by packet type. The threads share stop_ and connections_ as atomics and logIns_ under mutex_;
 * waits are cut into 50 ms polls so that setting stop_ ends them. The helpers above the class
 * build the answers byte by byte and pick the fields out of the log-in packet.
 */
#include "FakeTdsServer.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Values of the first byte of a packet header. Types not listed here fall to the default answer in
// Talk.
enum PacketType : unsigned char {
    Response = 0x04,
    Login7 = 0x10,
    PreLogin = 0x12,
    Attention = 0x06
};

// Reads size bytes; false when the client hung up, the server stops, or the client stays silent for 10 s.
bool readExactly(int socket, char* into, int size, const std::atomic<bool>& stop)
{
    // Counts over the whole read and is not reset when bytes arrive; 201 empty polls of 50 ms make
    // about 10 s.
    int silentPolls = 0;
    for (int got = 0; got < size;) {
        pollfd waiting{socket, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) {
            if (stop || ++silentPolls > 200)
                return false;
            continue;
        }
        // A stream may deliver less than was asked for, so the loop goes on from where the last
        // piece ended.
        const ssize_t n = recv(socket, into + got, size_t(size - got), 0);
        if (n <= 0)
            return false;
        got += int(n);
    }
    return true;
}

// One message: the payloads of its packets up to the one marked end-of-message.
bool readMessage(int socket, unsigned char* type, QByteArray* payload, const std::atomic<bool>& stop)
{
    payload->clear();
    for (;;) {
        unsigned char header[8];
        if (!readExactly(socket, reinterpret_cast<char*>(header), 8, stop))
            return false;
        // High byte first, and the 8 header bytes are included: 0x01 0x2C is 300, which leaves 292
        // bytes of payload. Anything under 8 would give a negative size below.
        const int length = (header[2] << 8) | header[3];
        if (length < 8)
            return false;
        QByteArray part(length - 8, Qt::Uninitialized);
        if (!readExactly(socket, part.data(), int(part.size()), stop))
            return false;
        *type = header[0];
        payload->append(part);
        // Bit 0 of the status byte marks the last packet; until it is set, payloads are joined.
        if (header[1] & 0x01)
            return true;
    }
}

// Puts an answer in a single packet marked as the last, which is enough because every answer built
// here is short. MSG_NOSIGNAL keeps a client that hung up from ending the test process with
// SIGPIPE.
void send(int socket, const QByteArray& payload)
{
    QByteArray packet;
    // For the 13 bytes of done() this gives 21, sent as 0x00 0x15.
    const int length = int(payload.size()) + 8;
    packet.append(char(Response)).append(char(0x01)).append(char(length >> 8)).append(char(length & 0xFF));
    packet.append(QByteArray(2, '\0')).append(char(1)).append(char(0));
    packet.append(payload);
    ::send(socket, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
}

void appendLe16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF));
}

// A DONE token: the status, the current command and an eight-byte row count, with the last two
// left at zero.
QByteArray done(int status = 0)
{
    QByteArray token(1, char(0xFD));
    appendLe16(token, status);
    appendLe16(token, 0);
    token.append(QByteArray(8, '\0'));
    return token;
}

// The pre-login answer: version, and encryption not supported, so the log-in comes in clear.
QByteArray preLoginAnswer()
{
    QByteArray answer;
    // Each table entry is a type, an offset and a length, the last two in two bytes with the high
    // byte first. Two entries of 5 bytes and the 0xFF end mark take 11 bytes, so the 6 version
    // bytes start at 11 and the encryption byte stands at 17. Adding an entry moves both offsets.
    answer.append(char(0)).append(char(0)).append(char(11)).append(char(0)).append(char(6));
    answer.append(char(1)).append(char(0)).append(char(17)).append(char(0)).append(char(1));
    answer.append(char(0xFF));
    answer.append(QByteArray::fromHex("100000000000"));
    answer.append(char(2));
    return answer;
}

QByteArray logInAnswer()
{
    const QString program = QStringLiteral("fake");
    QByteArray body;
    // The length byte counts characters (4), while the UTF-16 name that follows takes 8 bytes.
    body.append(char(1)).append(QByteArray::fromHex("74000004")).append(char(program.size()));
    body.append(reinterpret_cast<const char*>(program.utf16()), program.size() * 2);
    body.append(QByteArray::fromHex("10000000"));
    QByteArray token(1, char(0xAD));
    // Counts what follows the length itself, so the body is built first: 1 + 4 + 1 + 8 + 4 = 18.
    appendLe16(token, int(body.size()));
    return token + body + done();
}

QString field(const QByteArray& login, int index, bool password = false)
{
    // The log-in packet holds a table of offset and length pairs from byte 36, 4 bytes each, so
    // index 1 is read at byte 40. Offsets count from the start of the payload, low byte first, and
    // lengths are in characters.
    const int at = 36 + 4 * index;
    if (login.size() < at + 4)
        return QString();
    const auto byte = [&](int i) { return int(static_cast<unsigned char>(login[i])); };
    const int offset = byte(at) | (byte(at + 1) << 8);
    const int characters = byte(at + 2) | (byte(at + 3) << 8);
    QByteArray bytes = login.mid(offset, characters * 2);
    if (password) {
        for (char& c : bytes) {
            // Undoes the client's steps in reverse, first the XOR and then the swap: 'a' (0x61)
            // arrives as 0xB3, XOR 0xA5 gives 0x16, and swapping the halves gives 0x61.
            const unsigned char x = static_cast<unsigned char>(c) ^ 0xA5;
            c = char(((x & 0x0F) << 4) | (x >> 4));
        }
    }
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

} // namespace

FakeTdsServer::FakeTdsServer()
{
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(socket_, 8) != 0 || getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (socket_ >= 0)
            close(socket_);
        // With -1 Listening() is false, and no thread is started, which is why the destructor asks
        // joinable() first.
        socket_ = -1;
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, when socket_ is set for the new thread to use.
    thread_ = std::thread([this] { Serve(); });
}

FakeTdsServer::~FakeTdsServer()
{
    // The order matters. The accepting thread is joined first because it adds to clients_; only
    // then can the list be walked. The listening socket is closed last, when nothing polls it any
    // more.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    for (std::thread& client : clients_)
        client.join();
    if (socket_ >= 0)
        close(socket_);
}

QList<FakeTdsServer::LogIn> FakeTdsServer::LogIns() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return logIns_;
}

void FakeTdsServer::Serve()
{
    while (!stop_) {
        pollfd waiting{socket_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept(socket_, nullptr, nullptr);
        if (client < 0)
            continue;
        // Counted before a byte is read, so a client that connects and never logs in is counted
        // too.
        ++connections_;
        clients_.emplace_back([this, client] {
            Talk(client);
            close(client);
        });
    }
}

void FakeTdsServer::Talk(int client)
{
    unsigned char type = 0;
    QByteArray payload;
    while (!stop_ && readMessage(client, &type, &payload, stop_)) {
        switch (type) {
        case PreLogin:
            send(client, preLoginAnswer());
            break;
        case Login7: {
            LogIn login{field(payload, 1), field(payload, 2, true), field(payload, 4), field(payload, 8)};
            {
                // Recorded before the answer goes out, so a client whose log-in has succeeded will
                // find it in LogIns().
                std::lock_guard<std::mutex> lock(mutex_);
                logIns_.append(login);
            }
            send(client, logInAnswer());
            break;
        }
        case Attention:
            send(client, done(0x20));
            break;
        default:
            send(client, done());
            break;
        }
    }
}
