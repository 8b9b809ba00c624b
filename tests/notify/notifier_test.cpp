// The desktop notifier against a session bus of the test's own (dbus-daemon
// with a configuration that starts no services), on which a stand-in
// notification service owns org.freedesktop.Notifications and answers every
// call, or takes every call and never answers; or no service at all. The
// notifier hands every notification over at once, reports a failure once,
// and a service that never answers only costs its own thread the time-out.
#include <gio/gio.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "notify/desktop_notifier.h"

namespace {

// How long a test waits for something that must happen (far beyond the
// notifier's own time-out; the test never depends on timing).
constexpr int kPatienceMs = 60000;

std::mutex reportsMutex;
std::vector<std::string> reports;

void NoteReport(const char* why) {
  std::lock_guard<std::mutex> lock(reportsMutex);
  reports.emplace_back(why);
}

std::vector<std::string> Reports() {
  std::lock_guard<std::mutex> lock(reportsMutex);
  return reports;
}

// A dbus-daemon of the test's own: a session bus that activates nothing.
class PrivateBus {
 public:
  PrivateBus() {
    folder_ = std::filesystem::temp_directory_path() / ("quorvale-bus-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    const std::string config = (folder_ / "bus.conf").string();
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type><listen>unix:tmpdir="
                          << folder_.string()
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";
    const std::string command = "dbus-daemon --config-file=" + config + " --fork --print-address=1 --print-pid=1";
    if (std::FILE* daemon = popen(command.c_str(), "r")) {
      char line[512];
      if (std::fgets(line, sizeof line, daemon) != nullptr) address_ = std::string(line, std::strcspn(line, "\n"));
      if (std::fgets(line, sizeof line, daemon) != nullptr) pid_ = std::atoi(line);
      pclose(daemon);
    }
  }
  ~PrivateBus() {
    if (pid_ > 0) kill(pid_, SIGTERM);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& Address() const { return address_; }

 private:
  std::filesystem::path folder_;
  std::string address_;
  pid_t pid_ = 0;
};

// A stand-in for the notification service on the bus: owns the name and
// answers each Notify with an id, or takes it and never answers.
class StandInService {
 public:
  StandInService(const std::string& address, bool answers) : answers_(answers) {
    GError* error = nullptr;
    connection_ = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (connection_ == nullptr) {
      ADD_FAILURE() << "the stand-in cannot connect: " << error->message;
      g_error_free(error);
      return;
    }
    g_dbus_connection_add_filter(connection_, Filter, this, nullptr);
    GVariant* owned = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
        kPatienceMs, nullptr, &error);
    if (owned == nullptr) {
      ADD_FAILURE() << "the stand-in cannot own the name: " << error->message;
      g_error_free(error);
      return;
    }
    g_variant_unref(owned);
  }
  ~StandInService() {
    if (connection_ != nullptr) {
      g_dbus_connection_close_sync(connection_, nullptr, nullptr);
      g_object_unref(connection_);
    }
  }

  int Calls() const { return calls_; }
  std::string LastSummary() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastSummary_;
  }

 private:
  // On GDBus's worker thread: every call of the service is taken here.
  static GDBusMessage* Filter(GDBusConnection* connection, GDBusMessage* message, gboolean incoming,
                              gpointer data) {
    auto* self = static_cast<StandInService*>(data);
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL ||
        g_strcmp0(g_dbus_message_get_interface(message), "org.freedesktop.Notifications") != 0) {
      return message;
    }
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      GVariant* body = g_dbus_message_get_body(message);
      const gchar* summary = nullptr;
      if (body != nullptr && g_variant_n_children(body) >= 4) {
        g_variant_get_child(body, 3, "&s", &summary);
        self->lastSummary_ = summary;
      }
    }
    ++self->calls_;
    if (self->answers_) {
      GDBusMessage* reply = g_dbus_message_new_method_reply(message);
      g_dbus_message_set_body(reply, g_variant_new("(u)", 7u));
      g_dbus_connection_send_message(connection, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
      g_object_unref(reply);
    }
    g_object_unref(message);
    return nullptr;
  }

  bool answers_;
  GDBusConnection* connection_ = nullptr;
  std::atomic<int> calls_{0};
  std::mutex mutex_;
  std::string lastSummary_;
};

class NotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup.sh test installs it)";
    }
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) previous_ = old;
    bus_.emplace();
    ASSERT_FALSE(bus_->Address().empty()) << "dbus-daemon gave no address";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus_->Address().c_str(), 1);
    {
      std::lock_guard<std::mutex> lock(reportsMutex);
      reports.clear();
    }
    SetNotificationFailureReport(NoteReport);
  }
  void TearDown() override {
    StopDesktopNotifier();
    bus_.reset();
    if (previous_) setenv("DBUS_SESSION_BUS_ADDRESS", previous_->c_str(), 1);
    else unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  // Waits until the service has taken `count` calls.
  static bool WaitForCalls(const StandInService& service, int count) {
    for (int waited = 0; service.Calls() < count && waited < kPatienceMs; waited += 10) g_usleep(10000);
    return service.Calls() >= count;
  }

  std::optional<PrivateBus> bus_;
  std::optional<std::string> previous_;
};

TEST_F(NotifierTest, AServiceThatAnswersShowsEveryNotification) {
  StandInService service(bus_->Address(), true);
  EXPECT_TRUE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  EXPECT_TRUE(PostDesktopNotification("Io eclipse begins at 06:07", "in 15 minutes"));
  ASSERT_TRUE(WaitForDesktopNotifications(kPatienceMs));
  EXPECT_EQ(service.Calls(), 2);
  EXPECT_EQ(service.LastSummary(), "Io eclipse begins at 06:07");
  EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(NotifierTest, AServiceThatNeverAnswersHoldsOnlyTheNotifiersThread) {
  StandInService service(bus_->Address(), false);
  // Handed over at once: nothing has been given up when the post returns.
  EXPECT_TRUE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  EXPECT_TRUE(Reports().empty());
  ASSERT_TRUE(WaitForCalls(service, 1)) << "the call never reached the service";
  // The service holds the call; the notifier gives it up at its time-out
  // and says so once, however many follow.
  ASSERT_TRUE(WaitForDesktopNotifications(kPatienceMs));
  EXPECT_TRUE(PostDesktopNotification("Io eclipse begins at 06:07", "in 15 minutes"));
  ASSERT_TRUE(WaitForDesktopNotifications(kPatienceMs));
  EXPECT_EQ(service.Calls(), 2);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports().front().find("Timeout"), std::string::npos) << Reports().front();
}

TEST_F(NotifierTest, WithoutAServiceTheFailureIsReportedOnce) {
  EXPECT_TRUE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  EXPECT_TRUE(PostDesktopNotification("Observable transit at 12:05", "in 15 minutes"));
  ASSERT_TRUE(WaitForDesktopNotifications(kPatienceMs));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports().front().find("org.freedesktop.Notifications"), std::string::npos) << Reports().front();
}

TEST_F(NotifierTest, WithoutASessionBusNothingIsTried) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
  EXPECT_FALSE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_FALSE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(NotifierTest, ABusThatCannotBeReachedIsReportedOnce) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvale-bus", 1);
  EXPECT_TRUE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  ASSERT_TRUE(WaitForDesktopNotifications(kPatienceMs));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports().front().find("session bus"), std::string::npos) << Reports().front();
}

TEST_F(NotifierTest, ABusThatNeverSpeaksIsGivenUpAtTheTimeOut) {
  // A socket that takes connections and never says a word.
  const std::string path = std::filesystem::temp_directory_path() / ("quorvale-mute-" + std::to_string(getpid()));
  const int mute = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(mute, 4), 0);
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);
  EXPECT_TRUE(PostDesktopNotification("Observable transit at 02:09", "in 15 minutes"));
  EXPECT_TRUE(Reports().empty());
  ASSERT_TRUE(WaitForDesktopNotifications(kPatienceMs));
  close(mute);
  unlink(path.c_str());
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(Reports().front().find("did not answer"), std::string::npos) << Reports().front();
}

}  // namespace
