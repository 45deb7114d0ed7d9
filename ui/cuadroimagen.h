#pragma once

#include <QPixmap>
#include <QWidget>

// A picture box that takes the size of its picture and keeps its top in twips
// exactly as set; only the drawing is rounded to whole pixels. The picture is
// scaled with nearest neighbour on high-DPI screens, so it stays crisp.
class CuadroImagen : public QWidget {
    Q_OBJECT

  public:
    CuadroImagen(const QPixmap& imagen, double left, float top, QWidget* parent);

    float Top() const { return top_; }
    void setTop(float top);
    double Left() const { return left_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap imagen_;
    double left_;
    float top_;
};
