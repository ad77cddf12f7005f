#include <QTest>
class T : public QObject { Q_OBJECT };
QTEST_MAIN(T)
#include "dip_page_test.moc"
