// SPDX-License-Identifier: GPL-3.0-or-later
// The data server's client over a socket: numbered requests, answers paired with them by their
// number, and a connection that keeps its deadline when the server no longer accepts.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim_data_server.h"
#include "tools/testsupport/temp_folder.h"

namespace vp {
namespace {

constexpr std::chrono::milliseconds kShortDeadline{200};
constexpr const char* kProgId = "Orvenstack.FSData2000";

// A connected pair: the client's object on one end, the server's answers written in advance
// on the other, and what the client sent read back from it.
struct Pair {
    int server = -1;
    std::unique_ptr<SimDataServer> object;

    explicit Pair(const std::string& answers) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
        server = fds[1];
        if (::send(server, answers.data(), answers.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(answers.size()))
            return;
        object = SimServerObjectOn(fds[0], kProgId, kShortDeadline);
    }
    ~Pair() {
        object.reset();
        if (server >= 0) ::close(server);
    }
    std::string Requests() const {
        std::string text;
        char buf[512];
        for (ssize_t n; (n = ::recv(server, buf, sizeof buf, MSG_DONTWAIT)) > 0;)
            text.append(buf, static_cast<size_t>(n));
        return text;
    }
};

TEST(SimSocketClient, RequestsAreNumberedAndAnswersTakenByTheirNumber) {
    Pair p("1 OK\n2 OK 45.5\n3 OK\n4 OK\n5 ERR\n");
    ASSERT_NE(p.object, nullptr);
    EXPECT_EQ(p.object->Get("Lat"), 45.5);
    EXPECT_FALSE(p.object->LastAccessFailed());
    EXPECT_EQ(p.object->Get("SlewMode"), std::nullopt);  // an empty value
    EXPECT_FALSE(p.object->LastAccessFailed());
    EXPECT_TRUE(p.object->Put("AltM", 1300.25));
    EXPECT_FALSE(p.object->Put("Hdg", 90));  // refused, in step
    EXPECT_TRUE(p.object->LastAccessFailed());
    EXPECT_TRUE(p.object->Fault().empty());
    EXPECT_EQ(p.Requests(), std::string("1 CREATE ") + kProgId +
                                "\n2 GET Lat\n3 GET SlewMode\n4 PUT AltM 1300.25\n5 PUT Hdg 90\n");
}

// An answer that does not carry the number of its request fails the access with a fault that
// quotes both, and every later access fails too (no answer can be paired any more).
TEST(SimSocketClient, AnAnswerOfAnotherRequestIsAFaultForGood) {
    struct Case {
        const char* name;
        std::string answers;
        std::string answer;  // as quoted
    };
    const Case cases[] = {
        {"answered twice", "1 OK\n2 OK 45\n2 OK 45\n3 OK 8\n", "2 OK 45"},
        {"without a number", "1 OK\n2 OK 45\nOK 8\n", "OK 8"},
        {"a later number", "1 OK\n2 OK 45\n4 OK 8\n", "4 OK 8"},
        {"a long line", "1 OK\n2 OK 45\n" + std::string(100, 'x') + "\n",
         std::string(60, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p(c.answers);
        ASSERT_NE(p.object, nullptr);
        EXPECT_EQ(p.object->Get("Lat"), 45);
        EXPECT_EQ(p.object->Get("Lon"), std::nullopt);
        EXPECT_TRUE(p.object->LastAccessFailed());
        const std::string fault = "The simulator's data server gave the answer \"" + c.answer +
                                  "\" to the request \"3 GET Lon\": it belongs to another "
                                  "request, so its values can no longer be trusted.";
        EXPECT_EQ(p.object->Fault(), fault);
        EXPECT_FALSE(p.object->Put("SlewMode", 1));
        EXPECT_EQ(p.object->Fault(), fault);
    }
}

TEST(SimSocketClient, AServerWithoutNumbersCreatesNoObject) {
    Pair p("OK\nOK 1\n");
    EXPECT_EQ(p.object, nullptr);
}

// Listens, never accepts, its backlog full: a blocking connect would wait for it without end.
TEST(SimSocketClient, AServerThatNoLongerAcceptsIsNoServerAfterTheDeadline) {
    testing::TempFolder folder;
    const std::string path = (folder.path() / "full.sock").string();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> waiting;
    bool full = false;
    while (!full && waiting.size() < 64) {
        const int c = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (::connect(c, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
            waiting.push_back(c);
        } else {
            full = errno == EAGAIN;
            ::close(c);
        }
    }
    ASSERT_TRUE(full);
    EXPECT_EQ(SocketSimServerFactory(path, kShortDeadline)(kProgId), nullptr);
    for (int c : waiting) ::close(c);
    ::close(listener);
}

}  // namespace
}  // namespace vp
