// The phone host against a real Java VM run with -Xcheck:jni: the test activity class
// (java/com/lawnheroes/game/LawnHeroesActivity.java) writes down what it is called with and can
// throw. The VM's own output is captured: a leaked local reference or an exception left pending
// makes the checking VM print a warning, and any warning fails the test.
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/host_messages.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/phone/phone_host.h"
#include "engine/host/utf16.h"

namespace {

// The game's activity class, as the test's Java side names it.
constexpr const char* kActivityClass = "com/lawnheroes/game/LawnHeroesActivity";

// Set by JavaVmEnvironment before the first test runs. A JNIEnv belongs to one thread, so g_env
// may be used only on the main thread, which created the VM; another thread has to attach and get
// its own.
JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
// The VM prints from whichever thread has something to report, so every access to g_vmOutput takes
// this lock.
std::mutex g_outputMutex;
std::string g_vmOutput;

// Stands in for vfprintf, so it returns the full formatted length as vfprintf would, even when the
// stored text was cut to the buffer's 2047 characters.
jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
  char buf[2048];
  int n = std::vsnprintf(buf, sizeof buf, format, args);
  std::lock_guard lock(g_outputMutex);
  g_vmOutput += buf;
  return n;
}

// Returns a copy, so a caller can search the text without holding the lock while the VM goes on
// printing.
std::string VmOutput() {
  std::lock_guard lock(g_outputMutex);
  return g_vmOutput;
}
void ClearVmOutput() {
  std::lock_guard lock(g_outputMutex);
  g_vmOutput.clear();
}

// A process cannot create a second VM once one has been destroyed, so all the tests share this one
// instead of each fixture starting its own.
class JavaVmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The option below points into this string, so it has to live until JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + LH_JAVA_CLASSES;
    JavaVMOption options[3] = {};
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    options[2].optionString = const_cast<char*>("vfprintf");
    options[2].extraInfo = reinterpret_cast<void*>(&CaptureVmOutput);
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = 3;
    init.options = options;
    // An option the VM does not know makes creation fail, so the tests cannot run with the checks
    // silently left out.
    init.ignoreUnrecognized = JNI_FALSE;
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &init), JNI_OK);
    std::string error;
    ASSERT_TRUE(eng::PhoneHost::RegisterAnswerMethod(g_env, kActivityClass, &error)) << error;
  }
  void TearDown() override {
    if (g_vm) g_vm->DestroyJavaVM();
    g_vm = nullptr;
  }
};

/// The test's own view of the Java activity (every helper frees what it makes).
class Activity {
 public:
  // The main thread never returns to Java, which would free its local references, so the class and
  // the object are made inside a local frame and kept only as global references. Install comes
  // last because it uses both.
  Activity() {
    JNIEnv* e = g_env;
    e->PushLocalFrame(8);
    jclass local = e->FindClass(kActivityClass);
    cls_ = static_cast<jclass>(e->NewGlobalRef(local));
    jmethodID init = e->GetMethodID(cls_, "<init>", "()V");
    obj_ = e->NewGlobalRef(e->NewObject(cls_, init));
    e->PopLocalFrame(nullptr);
    Install();
  }
  // The static field is cleared first, while cls_ is still valid; left set, it would keep this
  // activity reachable for the next test.
  ~Activity() {
    Uninstall();
    g_env->DeleteGlobalRef(obj_);
    g_env->DeleteGlobalRef(cls_);
  }
  void Install() { SetStatic(obj_); }
  void Uninstall() { SetStatic(nullptr); }

  int CallCount() const { return g_env->GetIntField(obj_, Field("callCount", "I")); }
  std::string LastCall() const { return GetString("lastCall"); }
  // Names the method that is to throw from now on; null makes them all succeed again.
  void ThrowFrom(const char* method) { SetString("throwFrom", method); }
  void Answer(bool on, const char* value) {
    g_env->SetBooleanField(obj_, Field("answering", "Z"), on ? JNI_TRUE : JNI_FALSE);
    SetString("pageAnswer", value);
  }

 private:
  jfieldID Field(const char* name, const char* sig) const { return g_env->GetFieldID(cls_, name, sig); }
  void SetStatic(jobject value) {
    jfieldID f = g_env->GetStaticFieldID(cls_, "currentActivity", "Lcom/lawnheroes/game/LawnHeroesActivity;");
    g_env->SetStaticObjectField(cls_, f, value);
  }
  // Reads UTF-16 units, because JNI's UTF calls give modified UTF-8, which encodes characters
  // beyond U+FFFF differently. A null field reads as an empty string.
  std::string GetString(const char* name) const {
    JNIEnv* e = g_env;
    e->PushLocalFrame(4);
    auto s = static_cast<jstring>(e->GetObjectField(obj_, Field(name, "Ljava/lang/String;")));
    std::u16string units;
    if (s) {
      units.resize(static_cast<std::size_t>(e->GetStringLength(s)));
      e->GetStringRegion(s, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    }
    e->PopLocalFrame(nullptr);
    return eng::Utf16ToUtf8(units);
  }
  // Null is stored as a Java null, not as an empty string. The length counts UTF-16 units: "客服😀"
  // is 4, since the emoji takes two.
  void SetString(const char* name, const char* value) {
    JNIEnv* e = g_env;
    e->PushLocalFrame(4);
    jstring s = nullptr;
    if (value) {
      std::u16string units = eng::Utf8ToUtf16(value);
      s = e->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    }
    e->SetObjectField(obj_, Field(name, "Ljava/lang/String;"), s);
    e->PopLocalFrame(nullptr);
  }

  jclass cls_ = nullptr;
  jobject obj_ = nullptr;
};

// Looks at everything captured since the last ClearVmOutput, so a test calls it at its end to
// cover all its calls.
void ExpectVmQuiet() {
  std::string out = VmOutput();
  EXPECT_EQ(out.find("WARNING"), std::string::npos) << out;
  EXPECT_EQ(out.find("FATAL"), std::string::npos) << out;
}

class PhoneHostTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearVmOutput(); }
  // Runs before the members are destroyed: Activity's destructor makes JNI calls, which must not
  // be made over a pending exception.
  void TearDown() override { EXPECT_FALSE(g_env->ExceptionCheck()); }
  Activity activity;
  eng::PhoneHost host{g_vm, kActivityClass};
};

TEST_F(PhoneHostTest, TheCheckingVmReportsLeakedReferencesAndExceptionsLeftPending) {
  // The detector the other tests rely on, tried on a thread of its own (detaching frees its
  // references): 40 local references left alive, then a call made over a pending exception.
  std::thread faulty([] {
    JNIEnv* env = nullptr;
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return;
    // JNI promises room for only 16 local references unless more is asked for, so 40 goes well
    // past it.
    for (int i = 0; i < 40; ++i) env->NewStringUTF("leak");
    // Leaves NoClassDefFoundError pending, and the lookup after it is the call made over that
    // exception.
    env->FindClass("com/lawnheroes/game/NoSuchActivity");
    env->FindClass("java/lang/String");
    env->ExceptionClear();
    g_vm->DetachCurrentThread();
  });
  faulty.join();
  std::string out = VmOutput();
  EXPECT_NE(out.find("JNI local refs"), std::string::npos) << out;
  EXPECT_NE(out.find("exception pending"), std::string::npos) << out;
  ClearVmOutput();
}

TEST_F(PhoneHostTest, CallsReachTheActivityByNameWithTheirStrings) {
  for (const char* m : {"ShowAD_YS", "ShowAD_JL", "ShowJLVideo", "ShowAD_Panel", "GameExit", "StartGame",
                        "CleanPackageData", "MoreGame", "Policy"}) {
    host.Call(m);
    EXPECT_EQ(activity.LastCall(), m);
  }
  host.Call("SetPolicy", {"Policy", "setPolicy", "-1"});
  EXPECT_EQ(activity.LastCall(), "SetPolicy(Policy,setPolicy,-1)");
  // Text beyond U+FFFF and empty strings cross intact (the VM's own "modified UTF-8" would not).
  host.Call("SetEmail", {"邮箱", "setEmail", "客服😀"});
  EXPECT_EQ(activity.LastCall(), "SetEmail(邮箱,setEmail,客服😀)");
  host.Call("SetZhuXiao", {"", "", ""});
  EXPECT_EQ(activity.LastCall(), "SetZhuXiao(,,)");
  // Nine calls without arguments and three with strings.
  EXPECT_EQ(activity.CallCount(), 12);
  ExpectVmQuiet();
}

TEST_F(PhoneHostTest, EveryFailureIsAHostCallErrorWithNothingLeftPending) {
  // Expects `call` to throw HostCallError with `part` in its message, and the Java side to be
  // clear again afterwards, so each case starts fresh.
  auto fails = [&](auto&& call, const char* part) {
    try {
      call();
      ADD_FAILURE() << "no failure for " << part;
    } catch (const eng::HostCallError& e) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
    EXPECT_FALSE(g_env->ExceptionCheck()) << part;
  };
  activity.ThrowFrom("ShowAD_JL");
  fails([&] { host.Call("ShowAD_JL"); }, "ShowAD_JL failed on purpose");
  activity.ThrowFrom("SetPolicy");
  fails([&] { host.Call("SetPolicy", {"Policy", "setPolicy", "-1"}); }, "SetPolicy failed on purpose");
  activity.ThrowFrom(nullptr);
  fails([&] { host.Call("NoSuchMethod"); }, "NoSuchMethodError");
  fails([&] { host.Call("ShowAD_YS", {"a", "b", "c"}); }, "No method ShowAD_YS");  // wrong argument count
  // The byte 0xFF never occurs in valid UTF-8.
  fails([&] { host.Call("Bad\xff"); }, "Not a method name");
  activity.Uninstall();
  fails([&] { host.Call("ShowAD_YS"); }, "currentActivity is null");
  activity.Install();
  // Building a host for a missing class must not throw; the failure appears at its first call.
  eng::PhoneHost lost(g_vm, "com/lawnheroes/game/NoSuchActivity");
  fails([&] { lost.Call("ShowAD_YS"); }, "NoClassDefFoundError");
  host.Call("ShowAD_YS");  // and the next call goes through
  EXPECT_EQ(activity.LastCall(), "ShowAD_YS");
  ExpectVmQuiet();
}

TEST_F(PhoneHostTest, ManyThousandsOfCallsOnEveryPathLeakNoReferenceAndLeaveNoException) {
  constexpr int kRounds = 10000;
  eng::PhoneHost lost(g_vm, "com/lawnheroes/game/NoSuchActivity");
  const eng::HostArguments page{"Policy", "setPolicy", "隐私政策"};
  long calls = 0, failures = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    // Odd rounds make ShowAD_JL throw and even rounds SetPolicy, so exactly one of the two fails
    // in each round.
    activity.ThrowFrom(i % 2 ? "ShowAD_JL" : "SetPolicy");
    auto attempt = [&](auto&& call) {
      ++calls;
      try {
        call();
      } catch (const eng::HostCallError&) {
        ++failures;
      }
      // FAIL returns from this lambda only, so the rounds go on after it.
      if (g_env->ExceptionCheck()) FAIL() << "a Java exception was left pending in round " << i;
    };
    attempt([&] { host.Call("ShowAD_YS"); });
    attempt([&] { host.Call("ShowAD_JL"); });
    attempt([&] { host.Call("SetPolicy", page); });
    attempt([&] { host.Call("SetEmail", page); });
    attempt([&] { host.Call("NoSuchMethod"); });
    attempt([&] { lost.Call("Policy"); });
    if (i % 100 == 0) {
      activity.Uninstall();
      attempt([&] { host.Call("ShowAD_YS"); });
      activity.Install();
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("phone host: %ld calls (%ld failed as planned) in %.2f s under -Xcheck:jni\n", calls, failures, seconds);
  RecordProperty("calls", static_cast<int>(calls));
  // Three failures a round (the throwing method, the unknown method, the missing class) plus one
  // in every hundredth round with no activity: 30000 + 100 = 30100.
  EXPECT_EQ(failures, 3L * kRounds + kRounds / 100);
  // Four calls a round reach the activity, the throwing one included, as it is counted too. Calls
  // made while no activity is installed are not.
  EXPECT_EQ(activity.CallCount(), 4 * kRounds);
  ExpectVmQuiet();
}

TEST_F(PhoneHostTest, AnswersFromAJavaThreadArriveOnTheMainThreadBetweenFrames) {
  eng::World world;
  struct Page : eng::Component {
    std::vector<std::string> got;
    std::thread::id thread;
    void Awake() override {
      // The operation has to be registered before the call below, whose first two arguments are
      // this object's name and this operation's.
      RegisterHostOperation("setEmail", [this](const std::string& v) {
        got.push_back(v);
        thread = std::this_thread::get_id();
      });
    }
  };
  Page& page = world.CreateGameObject("邮箱").AddComponent<Page>();
  activity.Answer(true, "客服😀");
  host.Call("SetEmail", {"邮箱", "setEmail", "-1"});
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The answer comes from another thread at its own pace. If none arrives in 10 seconds the loop
  // ends and the assertion after it reports the failure.
  while (eng::HostMessages::Pending() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(eng::HostMessages::Pending(), 1u);
  EXPECT_TRUE(page.got.empty());  // posted, not yet delivered
  world.Step(1 / 60.0f);
  EXPECT_EQ(page.got, std::vector<std::string>{"客服😀"});
  // A default thread id matches no running thread, so this also fails if the handler never ran.
  EXPECT_EQ(page.thread, std::this_thread::get_id());
  activity.Answer(false, nullptr);
  ExpectVmQuiet();
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::Log::SetConsole(false);
  ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);
  // Runs the environment's SetUp on this thread before any test; if it fails fatally, googletest
  // skips the tests, so they can use g_env without checking it.
  return RUN_ALL_TESTS();
}
