package com.lawnheroes.game;

/**
 * The game's activity as the phone host's test sees it: every host method of the game, each
 * writing down its call, failing on request, and answering page requests and the rewarded
 * video from a thread of its own, as the real activity answers from the phone's UI thread.
 */
public class LawnHeroesActivity {
    /** The running activity, read by the host on every call. */
    public static LawnHeroesActivity currentActivity;

    /** The answer path into the game (bound by the native side). */
    public static native void nativeSendMessage(String objectName, String operation, String value);

    /** Calls received. */
    public int callCount;
    /** The last call, as "Name" or "Name(a,b,c)". */
    public String lastCall = "";
    /** A method that throws when called ("*": every method); null: none. */
    public String throwFrom;
    /** Whether page requests and the rewarded video are answered (each from a new thread). */
    public boolean answering;
    /** The value page requests are answered with; null: the request's own test value. */
    public String pageAnswer;

    private void record(String method, String call) {
        callCount++;
        lastCall = call;
        if (throwFrom != null && (throwFrom.equals("*") || throwFrom.equals(method))) {
            throw new IllegalStateException(method + " failed on purpose");
        }
    }

    private void page(String method, String objectName, String operation, String testValue) {
        record(method, method + "(" + objectName + "," + operation + "," + testValue + ")");
        if (answering) {
            final String value = pageAnswer != null ? pageAnswer : testValue;
            new Thread(() -> nativeSendMessage(objectName, operation, value)).start();
        }
    }

    public void ShowAD_YS() { record("ShowAD_YS", "ShowAD_YS"); }

    public void ShowAD_JL() {
        record("ShowAD_JL", "ShowAD_JL");
        if (answering) {
            new Thread(() -> nativeSendMessage("ADSS", "RVCallBack", "")).start();
        }
    }

    public void ShowJLVideo() { record("ShowJLVideo", "ShowJLVideo"); }

    public void ShowAD_Panel() { record("ShowAD_Panel", "ShowAD_Panel"); }

    public void GameExit() { record("GameExit", "GameExit"); }

    public void StartGame() { record("StartGame", "StartGame"); }

    public void CleanPackageData() { record("CleanPackageData", "CleanPackageData"); }

    public void MoreGame() { record("MoreGame", "MoreGame"); }

    public void Policy() { record("Policy", "Policy"); }

    public void SetEmail(String objectName, String operation, String testValue) {
        page("SetEmail", objectName, operation, testValue);
    }

    public void SetZhuXiao(String objectName, String operation, String testValue) {
        page("SetZhuXiao", objectName, operation, testValue);
    }

    public void SetMoreGame(String objectName, String operation, String testValue) {
        page("SetMoreGame", objectName, operation, testValue);
    }

    public void SetPolicy(String objectName, String operation, String testValue) {
        page("SetPolicy", objectName, operation, testValue);
    }
}
