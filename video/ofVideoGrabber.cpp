// The camera grabber: a GStreamer pipeline from the chosen device through
// videoconvert and videoscale to RGBA at the size asked, into an appsink that
// keeps only the newest frame. Touches GStreamer, the renderer, the log, the
// environment (RINGS_TEST_CAMERA) and the back-end's list.
#include "video/ofVideoGrabber.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cstdlib>
#include <cstring>

#include "graphics/ofCurrentRenderer.h"
#include "utils/ofExactClock.h"
#include "utils/ofUtils.h"

namespace {

// Runs a camera as a GStreamer pipeline and hands its newest frame to the renderer as RGBA pixels.
// initGrabber finds the device by its position in the monitor's list, starts a complete new
// pipeline, and only then replaces the old one. After that, update checks the bus for a failure
// before copying at most one waiting sample into the pixels, which draw passes on with the texture
// slot. Pixels and size outlive close, so the last frame can still be drawn. Being listed with the
// back-end lets the exit sequence close the pipeline before GStreamer ends.
constexpr const char* kTestPatternName = "test pattern (videotestsrc)";
constexpr int kMaxSide = 16384;

// Unset, empty and "0" mean no; any other value, such as "1", means yes.
bool testPatternWanted() {
    const char* v = std::getenv("RINGS_TEST_CAMERA");
    return v != nullptr && v[0] != '\0' && std::strcmp(v, "0") != 0;
}

// The monitor's video sources, in its order; the caller unrefs the list.
GList* monitorDevices() {
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    GList* devices = gst_device_monitor_get_devices(monitor);
    // The returned list holds its own references to the devices, so the monitor can go first.
    gst_object_unref(monitor);
    return devices;
}

void freeDevices(GList* devices) {
    g_list_free_full(devices, gst_object_unref);
}

}  // namespace

ofVideoGrabber::~ofVideoGrabber() {
    close();
    // The renderer is asked for only when the slot holds a texture.
    if (texture.id != 0) ofGetCurrentRenderer().releaseImage(texture);
}

std::vector<ofVideoDevice> ofVideoGrabber::listDevices() {
    std::vector<ofVideoDevice> list;
    std::string error;
    ofMovieBackendOpen();
    if (!ofMovieBackendStartGStreamer(&error)) {
        ofLog(OF_LOG_ERROR, "ofVideoGrabber: %s", error.c_str());
        return list;
    }
    GList* devices = monitorDevices();
    for (GList* d = devices; d != nullptr; d = d->next) {
        ofVideoDevice device;
        // The size before the push is the device's position in the monitor's list, the same number
        // initGrabber looks up. With two cameras they get 0 and 1, and the test pattern gets 2.
        device.id = static_cast<int>(list.size());
        gchar* name = gst_device_get_display_name(GST_DEVICE(d->data));
        device.deviceName = name != nullptr ? name : "camera";
        g_free(name);
        list.push_back(device);
    }
    freeDevices(devices);
    if (testPatternWanted()) {
        ofVideoDevice device;
        device.id = static_cast<int>(list.size());
        device.deviceName = kTestPatternName;
        list.push_back(device);
    }
    for (const ofVideoDevice& d : list) ofLog(OF_LOG_NOTICE, "%d: %s", d.id, d.deviceName.c_str());
    return list;
}

void ofVideoGrabber::setDeviceID(int id) {
    deviceId = id;
}

bool ofVideoGrabber::initGrabber(int w, int h) {
    if (!ofAllowUntimedSource("a camera has no exact time to render at: render a movie file instead")) return false;
    // Checked before GStreamer is touched; the bounds also keep w * h * 4 small enough for the
    // pixel allocation below.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        ofLog(OF_LOG_ERROR, "ofVideoGrabber: a size of %dx%d is outside 1 to %d a side", w, h, kMaxSide);
        return false;
    }
    std::string error;
    ofMovieBackendOpen();
    if (!ofMovieBackendStartGStreamer(&error)) {
        ofLog(OF_LOG_ERROR, "ofVideoGrabber: %s", error.c_str());
        return false;
    }

    // The source: the monitor's device of that id, or the test pattern after them.
    GList* devices = monitorDevices();
    const int cameras = static_cast<int>(g_list_length(devices));
    GstElement* source = nullptr;
    // The list is fetched afresh, so the id counts positions among the devices present now. With
    // two cameras, 0 and 1 open them, 2 opens the test pattern if it is wanted, and anything else
    // leaves source null.
    if (deviceId >= 0 && deviceId < cameras) {
        source = gst_device_create_element(GST_DEVICE(g_list_nth_data(devices, static_cast<guint>(deviceId))), nullptr);
    } else if (deviceId == cameras && testPatternWanted()) {
        source = gst_element_factory_make("videotestsrc", nullptr);
        if (source != nullptr) g_object_set(source, "is-live", TRUE, nullptr);
    }
    freeDevices(devices);
    if (source == nullptr) {
        if (cameras == 0) {
            ofLog(OF_LOG_ERROR, "ofVideoGrabber: no camera found (RINGS_TEST_CAMERA=1 lists a test pattern)");
        } else {
            ofLog(OF_LOG_ERROR, "ofVideoGrabber: no camera %d: %d found", deviceId, cameras);
        }
        return false;
    }

    // With max-buffers=1 and drop=true a new frame pushes out an unread one, so a slow sketch sees
    // the latest picture instead of a growing delay. sync=false hands frames over without waiting
    // for their timestamps.
    const std::string tail = "videoconvert ! videoscale ! video/x-raw,format=RGBA,width=" + std::to_string(w) +
                             ",height=" + std::to_string(h) +
                             ",pixel-aspect-ratio=1/1 ! appsink name=sink max-buffers=1 drop=true sync=false";
    GError* err = nullptr;
    // TRUE exposes the unlinked input of videoconvert as a pad of the bin, which is what the
    // source is linked to.
    GstElement* bin = gst_parse_bin_from_description(tail.c_str(), TRUE, &err);
    if (bin == nullptr) {
        ofLog(OF_LOG_ERROR, "ofVideoGrabber: %s", err != nullptr ? err->message : "cannot make the pipeline");
        if (err != nullptr) g_error_free(err);
        gst_object_unref(source);
        return false;
    }
    GstElement* pipe = gst_pipeline_new(nullptr);
    // The pipeline now owns source and bin, so from here on releasing pipe frees them too.
    gst_bin_add_many(GST_BIN(pipe), source, bin, nullptr);
    // This lookup returns a reference of its own, which must be released apart from the
    // pipeline's, here on failure or later in close.
    GstElement* appsink = gst_bin_get_by_name(GST_BIN(bin), "sink");
    bool ok = gst_element_link(source, bin) && appsink != nullptr;
    if (ok) {
        gst_element_set_state(pipe, GST_STATE_PLAYING);
        // A live source reaches PLAYING once its first buffer flows.
        GstState state = GST_STATE_NULL;
        const GstStateChangeReturn r = gst_element_get_state(pipe, &state, nullptr, 5 * GST_SECOND);
        // ASYNC means the five seconds ran out before the state was reached. NO_PREROLL, usual for
        // live sources, counts as started.
        ok = r != GST_STATE_CHANGE_FAILURE && r != GST_STATE_CHANGE_ASYNC;
    }
    if (!ok) {
        std::string why = "the camera does not start";
        GstBus* bus = gst_element_get_bus(pipe);
        // The element's own error, if it posted one, says more than the default text. It has to be
        // read before the pipeline is set to NULL, which flushes the bus.
        GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
        if (msg != nullptr) {
            GError* e = nullptr;
            gst_message_parse_error(msg, &e, nullptr);
            if (e != nullptr) {
                why = e->message;
                g_error_free(e);
            }
            gst_message_unref(msg);
        }
        gst_object_unref(bus);
        ofLog(OF_LOG_ERROR, "ofVideoGrabber: camera %d: %s", deviceId, why.c_str());
        gst_element_set_state(pipe, GST_STATE_NULL);
        if (appsink != nullptr) gst_object_unref(appsink);
        gst_object_unref(pipe);
        return false;
    }

    // The old pipeline is closed only here, so a failed open leaves it and its pixels as they
    // were.
    close();
    pipeline = pipe;
    sink = appsink;
    // Four bytes a pixel, all zero until the first frame: 640x480 takes 1228800 bytes.
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    width = w;
    height = h;
    texture.stale = true;
    ofMovieBackendAdd(this);
    return true;
}

void ofVideoGrabber::closeSource() {
    close();
}

void ofVideoGrabber::close() {
    if (pipeline != nullptr) {
        // An element must be in the NULL state before its last reference goes; this also stops the
        // streaming threads.
        gst_element_set_state(GST_ELEMENT(pipeline), GST_STATE_NULL);
        gst_object_unref(GST_OBJECT(sink));
        gst_object_unref(GST_OBJECT(pipeline));
        pipeline = nullptr;
        sink = nullptr;
    }
    // Reached without a pipeline as well, where removing an unlisted source changes nothing.
    // Pixels and size are left alone on purpose of the last frame still being drawn.
    ofMovieBackendRemove(this);
    frameNew = false;
}

void ofVideoGrabber::update() {
    // Cleared first, so the flag is true only after an update that copied a frame.
    frameNew = false;
    if (pipeline == nullptr) return;
    GstBus* bus = gst_element_get_bus(GST_ELEMENT(pipeline));
    // Other messages ahead of a match are discarded, which keeps the bus from filling up over a
    // long run.
    GstMessage* msg = gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
    gst_object_unref(bus);
    if (msg != nullptr) {
        // Lost mid-run: the last frame stays, and the sketch goes on.
        if (GST_MESSAGE_TYPE(msg) == GST_MESSAGE_ERROR) {
            GError* e = nullptr;
            gst_message_parse_error(msg, &e, nullptr);
            ofLog(OF_LOG_ERROR, "ofVideoGrabber: camera %d stopped: %s", deviceId, e != nullptr ? e->message : "error");
            if (e != nullptr) g_error_free(e);
        } else {
            ofLog(OF_LOG_ERROR, "ofVideoGrabber: camera %d stopped sending frames", deviceId);
        }
        gst_message_unref(msg);
        close();
        return;
    }
    // A timeout of zero returns at once with null when no new frame waits, so the sketch's loop
    // never blocks on the camera.
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(sink), 0);
    if (sample == nullptr) return;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    if (buffer != nullptr && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        // RGBA rows are 4-byte aligned already: the frame is packed.
        const std::size_t n = map.size < pixels.size() ? map.size : pixels.size();
        std::memcpy(pixels.data(), map.data, n);
        gst_buffer_unmap(buffer, &map);
        texture.stale = true;
        frameNew = true;
    }
    // Releases the sample and with it the buffer, which get_buffer only lent; the unmap has to
    // come before.
    gst_sample_unref(sample);
}

void ofVideoGrabber::draw(float x, float y) {
    draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofVideoGrabber::draw(float x, float y, float w, float h) {
    // The size stays zero until an initGrabber succeeds, so nothing is drawn before that.
    if (width <= 0 || height <= 0) return;
    ofGetCurrentRenderer().drawImage(texture, pixels.data(), width, height, x, y, w, h);
}
