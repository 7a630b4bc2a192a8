#pragma once
// The QApplication of a test process, made on first use: window and text-document tests need one, and Qt
// allows only one per process.

class QApplication;

QApplication& TestApplication();
