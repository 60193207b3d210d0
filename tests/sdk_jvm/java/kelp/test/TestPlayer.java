package kelp.test;

/** The player class of the Java test host: holds the host activity and the engine's message entry. */
public final class TestPlayer {
    /** The host activity, as the engine's player class keeps it on a phone. */
    public static HostActivity currentActivity = new HostActivity();

    private TestPlayer() {}

    /** Queues an engine message for the next frame; registered by the engine when its VM starts. */
    public static native void SendMessage(String objectName, String method, String text);
}
