// The game's rules: walls bounce, the paddle bounces with an angle that
// depends on where it is hit, the floor takes a life.
#include "paddleBallApp.h"

#include <cmath>
#include <cstdio>

namespace {
// Plays one step of the game per update: the paddle moves first, then the ball, then walls, paddle
// and floor are tested against the new position. serve resets the ball alone, so score and lives
// carry over. draw only shows the state and the status text that update left.
constexpr float kPaddleW = 140.0f, kPaddleH = 16.0f, kRadius = 10.0f, kSpeed = 9.0f;
}  // namespace

void paddleBallApp::setup() {
    ofSetFrameRate(60.0f);
    ofBackground(ofColor::fromHex(0x14202c));
    ofSeedRandom(3);
    serve();
}

void paddleBallApp::serve() {
    ball = ofVec2f(ofGetWidth() * 0.5f, ofGetHeight() * 0.3f);
    // Turns a rightward velocity by 50 to 130 degrees; y grows downward, so the ball always starts
    // falling.
    velocity = ofVec2f(kSpeed, 0).getRotated(ofRandom(50, 130));
}

void paddleBallApp::update() {
    const float w = static_cast<float>(ofGetWidth()), h = static_cast<float>(ofGetHeight());
    if (autopilot) paddleX += ofClamp(ball.x - paddleX, -7, 7);
    if (ofGetKeyPressed(OF_KEY_LEFT)) paddleX -= 12;
    if (ofGetKeyPressed(OF_KEY_RIGHT)) paddleX += 12;
    paddleX = ofClamp(paddleX, kPaddleW / 2, w - kPaddleW / 2);
    ball += velocity;
    if (ball.x < kRadius || ball.x > w - kRadius) velocity.x = -velocity.x;
    if (ball.y < kRadius) velocity.y = std::fabs(velocity.y);
    const float paddleY = h - 40;
    // Only a falling ball counts, so one hit scores once. The band is 26 pixels deep, more than
    // the 9 pixel step, so the ball can't jump over it.
    if (velocity.y > 0 && ball.y + kRadius >= paddleY && ball.y < paddleY + kPaddleH &&
        std::fabs(ball.x - paddleX) < kPaddleW / 2 + kRadius) {
        // Off-centre hits leave at a steeper angle.
        const float off = (ball.x - paddleX) / (kPaddleW / 2);
        // At the paddle's right end off is 1, giving 60 degrees and a velocity of about (7.8,
        // -4.5).
        velocity = ofVec2f(0, -kSpeed).getRotated(60 * off);
        score++;
        best = score > best ? score : best;
    }
    if (ball.y > h + kRadius) {
        if (--lives == 0) {
            lives = 3;
            score = 0;
        }
        serve();
    }
    std::snprintf(status, sizeof(status), "score %d   best %d   lives %d", score, best, lives);
}

void paddleBallApp::draw() {
    ofSetColor(255, 210, 90);
    ofCircle(ball.x, ball.y, kRadius);
    ofSetColor(120, 200, 255);
    ofRect(paddleX - kPaddleW / 2, ofGetHeight() - 40.0f, kPaddleW, kPaddleH);
    ofSetColor(230);
    ofDrawBitmapString(status, 20, 30);
    if (autopilot) ofDrawBitmapString("playing itself: move the mouse or press an arrow", 20, 50);
}

void paddleBallApp::keyPressed(int key) {
    if (key == OF_KEY_LEFT || key == OF_KEY_RIGHT) autopilot = false;
    if (key == ' ') serve();
}

void paddleBallApp::mouseMoved(int x, int /*y*/) {
    autopilot = false;
    // Not clamped here; the next update limits it to the window.
    paddleX = static_cast<float>(x);
}
